// Built for the machine running Wine, not for Windows: gives a Windows test
// program two COM ports joined like the ends of a null-modem cable, each the
// slave side of a pseudo-terminal, mapped as $WINEPREFIX/dosdevices/comN, with
// bytes relayed between the two masters as they come. The far port stands
// for the remote device, the device port for the adapter under test; the
// adapter is plugged in exactly while the far port is open, so closing the
// far port unplugs the device port (its pseudo-terminal hangs up and its
// name leads nowhere) and opening it again plugs in a fresh one.
//   com_relay WINE_PREFIX_SCRIPT DEVICE_PORT FAR_PORT COMMAND...
// Runs COMMAND with LUNESK_COM_PORTS="DEVICE_PORT,FAR_PORT" and exits with its
// status. Without a prefix in $LUNESK_WINEPREFIX it runs itself through
// WINE_PREFIX_SCRIPT, which makes one.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace lunesk {

namespace {

struct Pty {
  int master = -1;
  std::string slave;
};

Pty OpenRawPty() {
  Pty pty;
  int slave = -1;
  char name[256];
  if (openpty(&pty.master, &slave, name, nullptr, nullptr) < 0) {
    std::perror("openpty");
    std::exit(2);
  }
  termios t;
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  close(slave);  // the master reports hang-up until Wine opens the slave
  pty.slave = name;
  return pty;
}

// Points dosdevices/comN at `target` in one step, or removes it ("").
void MapPort(const std::string& folder, const std::string& port, const std::string& target) {
  const std::string link = folder + "/com" + port;
  if (target.empty()) {
    unlink(link.c_str());
    return;
  }
  const std::string fresh = link + ".new";
  unlink(fresh.c_str());
  if (symlink(target.c_str(), fresh.c_str()) < 0 || rename(fresh.c_str(), link.c_str()) < 0) {
    std::perror("mapping a COM port");
    std::exit(2);
  }
}

// Whether the slave side of `master` is open: with no one on it, a master
// reports hang-up.
bool SlaveOpen(int master) {
  pollfd p{master, POLLIN, 0};
  return poll(&p, 1, 0) == 0 || !(p.revents & POLLHUP) || (p.revents & POLLIN);
}

// Moves what `from` has to `to`; false when `from` has nothing readable.
bool Pass(int from, int to) {
  char buffer[4096];
  const ssize_t n = read(from, buffer, sizeof buffer);
  if (n <= 0) return false;
  for (ssize_t done = 0; done < n;) {
    const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
    if (w > 0) {
      done += w;
    } else if (w < 0 && errno == EAGAIN && SlaveOpen(to)) {
      pollfd p{to, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return true;  // no one listens at the other end: the bytes are lost, as on a cable
    }
  }
  return true;
}

void Relay(const std::string& folder, const std::string& device_port, Pty far, std::atomic<bool>& done) {
  Pty device;
  while (!done) {
    const bool far_open = SlaveOpen(far.master);
    if (far_open && device.master < 0) {  // plugged in
      device = OpenRawPty();
      fcntl(device.master, F_SETFL, O_NONBLOCK);
      MapPort(folder, device_port, device.slave);
    } else if (!far_open && device.master >= 0) {  // pulled out
      MapPort(folder, device_port, "");
      close(device.master);
      device = Pty{};
    }
    pollfd p[2] = {{far.master, POLLIN, 0}, {device.master, POLLIN, 0}};
    // A side with no one on it reports hang-up at once: look again shortly.
    if (poll(p, device.master < 0 ? 1 : 2, 10) > 0) {
      const bool far_moved = (p[0].revents & POLLIN) && device.master >= 0 && Pass(far.master, device.master);
      const bool device_moved = device.master >= 0 && (p[1].revents & POLLIN) && Pass(device.master, far.master);
      if (!far_moved && !device_moved) usleep(5000);
    }
  }
  if (device.master >= 0) close(device.master);
}

}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  using namespace lunesk;
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s WINE_PREFIX_SCRIPT DEVICE_PORT FAR_PORT COMMAND...\n", argv[0]);
    return 2;
  }
  const char* prefix = std::getenv("LUNESK_WINEPREFIX");
  if (!prefix || !*prefix) {
    std::vector<char*> args{argv[1]};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(argv[1], args.data());
    std::perror(argv[1]);
    return 2;
  }
  const std::string folder = std::string(prefix) + "/dosdevices", device_port = argv[2], far_port = argv[3];
  Pty far = OpenRawPty();
  fcntl(far.master, F_SETFL, O_NONBLOCK);
  MapPort(folder, far_port, far.slave);
  MapPort(folder, device_port, "");
  std::atomic<bool> done{false};
  std::thread relay(Relay, folder, device_port, far, std::ref(done));

  const std::string ports = device_port + "," + far_port;
  setenv("LUNESK_COM_PORTS", ports.c_str(), 1);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[4], argv + 4);
    std::perror(argv[4]);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  done = true;
  relay.join();
  MapPort(folder, far_port, "");
  MapPort(folder, device_port, "");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
