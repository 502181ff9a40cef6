/*
 * Runs an Xvfb server as a child process and keeps one Xlib connection to it for questions and
 * requests the tests make directly. The constructor waits for the server to report its display
 * number through a pipe, then sets DISPLAY and connects, so tools started later reach the same
 * display. A failure on the way throws.
 */
#include "tests/e2e/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

using namespace std::chrono_literals;

namespace lunesk {

namespace {

// The server writes its display number to the descriptor once it accepts clients.
std::string ReadDisplayNumber(int fd, Deadline deadline) {
  std::string number;
  char c;
  pollfd pfd{fd, POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) break;
    if (read(fd, &c, 1) != 1) break;
    // The newline alone completes a number: after "12" and a timeout or end of file the result is
    // "", not a number that may be cut short.
    if (c == '\n') return number;
    number += c;
  }
  return "";
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "",
      fds[1]);
  // While this copy of the write end is open, a server that dies early gives no end of file, and
  // the read below would wait its full 30 s.
  close(fds[1]);
  const std::string number = ReadDisplayNumber(fds[0], In(30s));
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("the display server did not start");
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) throw std::runtime_error("cannot connect to display " + name_);
}

VirtualDisplay::~VirtualDisplay() {
  // Closed while the server still runs, because Xlib ends the process when it finds its connection
  // broken.
  if (display_) XCloseDisplay(display_);
  if (server_) {
    server_->Kill(SIGTERM);
    if (!server_->WaitForExit(In(5s))) server_->Kill(SIGKILL);
  }
}

bool VirtualDisplay::Size(unsigned long window, int& width, int& height) const {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

bool VirtualDisplay::PopupShown() const {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return false;
  // A window listed may be gone when asked about (a menu closing): its
  // BadWindow is an answer here, where Xlib's default handler would end the
  // test process.
  const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  bool shown = false;
  for (unsigned int i = 0; i < count && !shown; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[i], &attributes))
      shown = attributes.override_redirect && attributes.map_state == IsViewable;
  }
  // Errors still on their way must arrive while the ignoring handler is installed.
  XSync(display_, False);
  XSetErrorHandler(previous);
  if (children) XFree(children);
  return shown;
}

void VirtualDisplay::RequestClose(unsigned long window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask, the event goes to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  // Xlib only buffers the event; without the flush the request could stay unsent.
  XFlush(display_);
}

}  // namespace lunesk
