#include "platform/serial/posix/port_holders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/serial/posix/lock_file.h"
#include "platform/serial/posix/process_facts.h"

namespace lunesk {

namespace {

bool IsNumber(const char* name) {
  if (!*name) return false;
  for (; *name; ++name)
    if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
  return true;
}

// How /proc/locks names a file: "<major>:<minor>:<inode>", the numbers of
// the device in hex.
std::string LockKey(const struct stat& st) {
  char key[64];
  std::snprintf(key, sizeof key, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long>(st.st_ino));
  return key;
}

void Add(std::vector<PortHolder>& holders, const std::string& root, int pid) {
  for (const PortHolder& h : holders)
    if (h.pid == pid) return;
  if (holders.size() < kMostHolders) holders.push_back({pid, ProgramName(root, pid)});
}

// Lines such as "1: FLOCK  ADVISORY  WRITE 1562 00:1a:4 0 EOF"; waiters
// ("1: -> FLOCK ...") hold nothing.
void AddLockHolders(std::vector<PortHolder>& holders, const std::string& root, const std::string& key) {
  std::ifstream locks(root + "/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string id, type, mode, access, pid, file;
    if (!(fields >> id >> type >> mode >> access >> pid >> file) || type == "->") continue;
    if (file == key && IsNumber(pid.c_str())) Add(holders, root, std::stoi(pid));
  }
}

// The device as the descriptor links show it: the path its links lead to
// (as seen from /), and for a character device its number, which matches
// whatever name it was opened by.
struct Device {
  std::string given, resolved;
  dev_t number = 0;
  long pty = -1;  // the n of /dev/pts/n
};

std::string Resolved(const std::string& root, const std::string& device) {
  char path[PATH_MAX], top[PATH_MAX];
  if (!realpath((root + device).c_str(), path)) return device;
  const std::string found = path;
  if (root.empty() || !realpath(root.c_str(), top)) return found;
  const std::string prefix = std::string(top) + "/";
  return found.compare(0, prefix.size(), prefix) == 0 ? found.substr(prefix.size() - 1) : found;
}

// The n of /dev/pts/n; -1 for any other path.
long PtyIndex(const std::string& path) {
  const std::string folder = "/dev/pts/";
  if (path.compare(0, folder.size(), folder) != 0 || !IsNumber(path.c_str() + folder.size())) return -1;
  return std::strtol(path.c_str() + folder.size(), nullptr, 10);
}

Device Identify(const std::string& root, const std::string& device) {
  Device d{device, Resolved(root, device), 0, -1};
  struct stat st;
  if (stat((root + device).c_str(), &st) == 0 && S_ISCHR(st.st_mode)) d.number = st.st_rdev;
  d.pty = PtyIndex(d.resolved);
  return d;
}

bool Leads(const std::string& link, const std::string& target, const Device& d) {
  if (target == d.resolved || target == d.given) return true;
  // Only what lies in /dev can be the device under another name; a stat
  // for every socket and pipe would cost for nothing.
  if (d.number == 0 || target.compare(0, 5, "/dev/") != 0) return false;
  struct stat st;
  return stat(link.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == d.number;
}

bool IsPtyMaster(const std::string& target) { return target == "/dev/ptmx" || target == "/dev/pts/ptmx"; }

// What one process's descriptors show of the device, if they may be seen.
struct Descriptors {
  bool seen = false;
  bool device = false;   // one is open on it
  bool far_end = false;  // one holds its pseudo-terminal's master
  // The far end of a pseudo-terminal (socat, say) keeps the device end open
  // too, so that its master reads no hang-up: it is the cable, not a rival.
  bool Hold() const { return device && !far_end; }
};

Descriptors LookThrough(const std::string& root, int pid, const Device& device, int& budget) {
  const std::string folder = root + "/proc/" + std::to_string(pid) + "/fd";
  Descriptors found;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return found;  // another user's process: not ours to look at
  found.seen = true;
  char target[PATH_MAX];
  // A pseudo-terminal's holder is known only once all its descriptors are.
  while (budget > 0 && !(found.device && (found.far_end || device.pty < 0))) {
    const dirent* entry = readdir(dir);
    if (!entry) break;
    if (entry->d_name[0] == '.') continue;
    --budget;
    const std::string link = folder + "/" + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    if (n <= 0) continue;
    const std::string leads_to(target, static_cast<size_t>(n));
    if (Leads(link, leads_to, device)) found.device = true;
    if (device.pty >= 0 && IsPtyMaster(leads_to) && PtyMasterIndex(root, pid, entry->d_name) == device.pty)
      found.far_end = true;
  }
  closedir(dir);
  return found;
}

void AddOpeners(std::vector<PortHolder>& holders, const std::string& root, const Device& device) {
  DIR* proc = opendir((root + "/proc").c_str());
  if (!proc) return;
  const int self = getpid();
  int budget = kMostLinksRead;
  while (const dirent* entry = readdir(proc)) {
    if (budget <= 0 || holders.size() >= kMostHolders) break;
    if (!IsNumber(entry->d_name)) continue;
    const int pid = std::atoi(entry->d_name);
    if (pid == self) continue;  // this program's own descriptors hold nothing against it
    if (LookThrough(root, pid, device, budget).Hold()) Add(holders, root, pid);
  }
  closedir(proc);
}

// A lock file outlives the program that wrote it, and its pid may since have
// gone to another process. So it counts only for a process that could hold
// the device: not init or a kernel thread, and one whose descriptors may be
// seen must have the device open; another user's is trusted.
bool MayHold(const std::string& root, int pid, const Device& device) {
  struct stat st;
  if (pid <= 1 || pid == getpid() || stat((root + "/proc/" + std::to_string(pid)).c_str(), &st) != 0) return false;
  if (IsKernelThread(root, pid)) return false;
  int budget = kMostLinksRead;
  const Descriptors descriptors = LookThrough(root, pid, device, budget);
  return !descriptors.seen || descriptors.Hold();
}

void AddLockFileHolders(std::vector<PortHolder>& holders, const std::string& root, const Device& device) {
  for (const char* folder : {"/run/lock/", "/var/lock/"})
    for (const std::string& name : LockFileNames(device.given, device.resolved)) {
      std::string path = root + folder;
      path += name;
      const int pid = LockFilePid(path);
      if (MayHold(root, pid, device)) Add(holders, root, pid);
    }
}

void SortByPid(std::vector<PortHolder>& holders) {
  std::sort(holders.begin(), holders.end(), [](const PortHolder& a, const PortHolder& b) { return a.pid < b.pid; });
}

}  // namespace

std::vector<PortHolder> FindOtherHolders(const std::string& root, const std::string& device) {
  std::vector<PortHolder> holders;
  const Device d = Identify(root, device);
  AddLockFileHolders(holders, root, d);
  AddOpeners(holders, root, d);
  SortByPid(holders);
  return holders;
}

std::vector<PortHolder> FindPortHolders(const std::string& root, const std::string& device) {
  std::vector<PortHolder> holders;
  struct stat st;
  if (stat((root + device).c_str(), &st) == 0) AddLockHolders(holders, root, LockKey(st));
  if (holders.empty()) return FindOtherHolders(root, device);
  SortByPid(holders);
  return holders;
}

}  // namespace lunesk
