// A tiny reparenting window manager for the end-to-end test: every window
// gets a frame (a border of kBorder pixels and a title bar of kTitle), the
// frame extents are announced the usual way, and a new window gets the
// focus. Prints "ready" and closes its output once it manages the screen.
// An argument, in milliseconds, makes it that slow to frame a new window, as
// a busy desktop is.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

namespace lunesk {

namespace {

constexpr int kBorder = 5;
constexpr int kTitle = 20;

void AnnounceSupport(Display* d, Window root, Atom extents) {
  const Atom supported[] = {extents};
  XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 1);
  Window check = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom check_atom = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  for (Window w : {root, check})
    XChangeProperty(d, w, check_atom, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check), 1);
}

Window Frame(Display* d, Window root, Window client, Atom extents) {
  XWindowAttributes a;
  XGetWindowAttributes(d, client, &a);
  Window frame =
      XCreateSimpleWindow(d, root, a.x, a.y, a.width + 2 * kBorder, a.height + kBorder + kTitle, 0, 0, 0x808080);
  XSelectInput(d, frame, SubstructureRedirectMask | SubstructureNotifyMask);
  XAddToSaveSet(d, client);
  XReparentWindow(d, client, frame, kBorder, kTitle);
  const long frame_extents[4] = {kBorder, kBorder, kTitle, kBorder};  // left, right, top, bottom
  XChangeProperty(d, client, extents, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(frame_extents), 4);
  XMapWindow(d, frame);
  XMapWindow(d, client);
  XSetInputFocus(d, client, RevertToPointerRoot, CurrentTime);
  return frame;
}

// The client's wish, with its frame following it.
void Configure(Display* d, const XConfigureRequestEvent& r, const std::map<Window, Window>& frames) {
  XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
  const auto frame = frames.find(r.window);
  if (frame != frames.end()) {
    XWindowChanges f = c;
    f.width = r.width + 2 * kBorder;
    f.height = r.height + kBorder + kTitle;
    XConfigureWindow(d, frame->second, r.value_mask & (CWX | CWY | CWWidth | CWHeight), &f);
    c.x = kBorder;
    c.y = kTitle;
  }
  XConfigureWindow(d, r.window, r.value_mask, &c);
}

}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  using namespace lunesk;
  const std::chrono::milliseconds framing_delay(argc > 1 ? std::atoi(argv[1]) : 0);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const Window root = DefaultRootWindow(d);
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
  AnnounceSupport(d, root, extents);
  XSync(d, False);
  std::puts("ready");
  std::fclose(stdout);

  std::map<Window, Window> frames;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapRequest && !frames.count(e.xmaprequest.window)) {
      std::this_thread::sleep_for(framing_delay);
      frames[e.xmaprequest.window] = Frame(d, root, e.xmaprequest.window, extents);
    } else if (e.type == MapRequest) {
      XMapWindow(d, e.xmaprequest.window);
    } else if (e.type == ConfigureRequest) {
      Configure(d, e.xconfigurerequest, frames);
    } else if (e.type == DestroyNotify && frames.count(e.xdestroywindow.window)) {
      // Window ids come again with the next client: forget this one's frame.
      XDestroyWindow(d, frames[e.xdestroywindow.window]);
      frames.erase(e.xdestroywindow.window);
    }
    XFlush(d);
  }
}
