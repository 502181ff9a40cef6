/*
 * Runs a Windows program under Wine and reads from /proc what its processes cost. WinePrefix
 * exports its folder in the environment, which later children inherit, then starts a lasting Wine
 * server that its destructor ends. WineProgram forks the launcher with standard output on a pipe;
 * NextLine cuts that into lines and Wait reaps the child. The pids that Processes finds feed the
 * counters at the end.
 */
#include "bench/receive/win32/wine_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bench/receive/x_server.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened, as when a process ends while /proc is
// being walked.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs a command to its end with the output left out; true when it succeeded.
bool Quietly(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; the nonzero status makes the parent return false.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SetDebugValue(const std::string& name, const std::string& value) {
  return Quietly({LUNESK_WINE_ENV, "wine", "reg", "add", "HKCU\\Software\\Wine\\Debug", "/v", name, "/t", "REG_SZ",
                  "/d", value, "/f"});
}

}  // namespace

WinePrefix::WinePrefix() {
  // scripts/wine-run and scripts/wine-env (LUNESK_WINE_ENV) take the prefix from it.
  setenv("LUNESK_WINEPREFIX", folder_.Path().c_str(), 1);
  // The server stays up between the runs, each of which starts Wine anew.
  ready_ = Quietly({LUNESK_WINE_ENV, "wineserver", "-p"}) && Quietly({LUNESK_WINE_ENV, "wineboot", "-i"});
  // For counting the Win32 calls a program makes (count-win32-calls): Wine's
  // relay trace, when asked for, covers only calls from that program.
  if (const char* from = std::getenv("LUNESK_WINE_RELAY_FROM"); ready_ && from) {
    ready_ = SetDebugValue("RelayFromInclude", from);
  }
}

WinePrefix::~WinePrefix() { Quietly({LUNESK_WINE_ENV, "wineserver", "-k"}); }

bool WinePrefix::LinkCom7(const std::string& device) const {
  const fs::path link = fs::path(Path()) / "dosdevices" / "com7";
  // Removing a link that does not exist is no error, and create_symlink sets the code anew, so
  // only its outcome is returned.
  std::error_code error;
  fs::remove(link, error);
  fs::create_symlink(device, link, error);
  return !error;
}

std::vector<pid_t> WinePrefix::Processes(const std::string& name) const {
  // Entries in environ end with a 0 byte; with it in the marker, a prefix /tmp/a does not match
  // /tmp/ab.
  std::string marker = "WINEPREFIX=" + Path();
  marker.push_back('\0');
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string number = entry.path().filename().string();
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    // The name is matched as a beginning, so an empty one accepts every process of the prefix.
    if (ReadWhole("/proc/" + number + "/comm").rfind(name, 0) != 0) continue;
    const std::string environment = ReadWhole("/proc/" + number + "/environ");
    if (environment.find(marker) == std::string::npos) continue;
    found.push_back(static_cast<pid_t>(std::stol(number)));
  }
  return found;
}

WineProgram::WineProgram(const std::string& wine_run, const std::string& exe, const std::vector<std::string>& args,
                         const std::string& folder) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    if (chdir(folder.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(wine_run.c_str()), const_cast<char*>(exe.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent must drop its copy of the write end, or read would never see the end of the output
  // after the program is gone.
  close(pipe_ends[1]);
  output_ = pipe_ends[0];
}

// Kills a child that was not waited for, then reaps it so that no zombie stays behind.
WineProgram::~WineProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (output_ >= 0) close(output_);
}

// The timeout applies to each wait for more data, not to the whole line. Text after the last line
// break stays in pending_ and is not returned when the output ends.
std::optional<std::string> WineProgram::NextLine(int timeout_ms) {
  for (;;) {
    const std::string::size_type end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      // Windows programs may end lines with CR LF; the CR would otherwise stay in the caller's
      // text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    pollfd input{output_, POLLIN, 0};
    if (poll(&input, 1, timeout_ms) <= 0) return std::nullopt;
    char buffer[1 << 16];
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

int WineProgram::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Once reaped, the pid may be reused by the system; forgetting it keeps the destructor from
  // killing a stranger and makes a second Wait return -1.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double CpuSecondsOf(const std::vector<pid_t>& pids) {
  double total = 0;
  for (const pid_t pid : pids) {
    const double seconds = ProcessCpuSecondsOf(pid);
    // A negative reading, for a process that could not be measured, must not lower the sum.
    if (seconds > 0) total += seconds;
  }
  return total;
}

long VoluntarySwitchesOf(pid_t pid) {
  long total = 0;
  std::error_code error;
  // The counter is kept per thread, so the sum runs over the process's tasks; threads that have
  // already ended no longer count.
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      // The label is 24 characters long. Matching at the start of the line keeps out
      // nonvoluntary_ctxt_switches.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
  }
  return total;
}

long StatusKiBOf(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string prefix = std::string(field) + ":";
  std::string line;
  while (std::getline(status, line)) {
    // For "VmHWM:   2048 kB" stol skips the blanks and stops at the unit, giving 2048. A missing
    // process or field gives 0.
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  }
  return 0;
}

std::int64_t MonotonicRawNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace lunesk
