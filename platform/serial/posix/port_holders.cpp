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
#include <cstring>
#include <fstream>
#include <sstream>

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

std::string ProgramName(const std::string& root, int pid) {
  std::ifstream comm(root + "/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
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
};

std::string Resolved(const std::string& root, const std::string& device) {
  char path[PATH_MAX], top[PATH_MAX];
  if (!realpath((root + device).c_str(), path)) return device;
  const std::string found = path;
  if (root.empty() || !realpath(root.c_str(), top)) return found;
  const std::string prefix = std::string(top) + "/";
  return found.compare(0, prefix.size(), prefix) == 0 ? found.substr(prefix.size() - 1) : found;
}

Device Identify(const std::string& root, const std::string& device) {
  Device d{device, Resolved(root, device), 0};
  struct stat st;
  if (stat((root + device).c_str(), &st) == 0 && S_ISCHR(st.st_mode)) d.number = st.st_rdev;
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

bool HasOpen(const std::string& fd_folder, const Device& device, int& budget) {
  DIR* dir = opendir(fd_folder.c_str());
  if (!dir) return false;  // another user's process: not ours to look at
  bool found = false;
  char target[PATH_MAX];
  while (!found && budget > 0) {
    const dirent* entry = readdir(dir);
    if (!entry) break;
    if (entry->d_name[0] == '.') continue;
    --budget;
    const std::string link = fd_folder + "/" + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    found = n > 0 && Leads(link, std::string(target, static_cast<size_t>(n)), device);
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
    if (HasOpen(root + "/proc/" + entry->d_name + "/fd", device, budget)) Add(holders, root, pid);
  }
  closedir(proc);
}

// The pid a lock file holds: ten ASCII digits padded with blanks, as most
// serial programs write it, or the binary number of older ones; 0 for none.
int LockFilePid(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char bytes[32] = {};
  file.read(bytes, sizeof bytes - 1);
  const std::streamsize size = file.gcount();
  const std::string text(bytes, static_cast<size_t>(size));
  if (size == sizeof(int) && text.find_first_not_of(" \n0123456789") != std::string::npos) {
    int pid = 0;
    std::memcpy(&pid, bytes, sizeof pid);
    return pid;
  }
  const size_t digits = text.find_first_not_of(' ');
  if (digits == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[digits]))) return 0;
  const long pid = std::strtol(text.c_str() + digits, nullptr, 10);
  return pid > 0 && pid < INT_MAX ? static_cast<int>(pid) : 0;
}

// What a lock file for the device is called: LCK.. and the name of the
// device, or its path below /dev with '_' for '/' (LCK..pts_3).
std::vector<std::string> LockFileNames(const Device& d) {
  std::vector<std::string> names;
  for (const std::string& path : {d.resolved, d.given}) {
    const std::string base = path.substr(path.rfind('/') + 1);
    std::string below = path.compare(0, 5, "/dev/") == 0 ? path.substr(5) : base;
    std::replace(below.begin(), below.end(), '/', '_');
    for (const std::string& name : {base, below})
      if (!name.empty() && std::find(names.begin(), names.end(), "LCK.." + name) == names.end())
        names.push_back("LCK.." + name);
  }
  return names;
}

// A lock whose pid is gone was left by a program that died: stale.
void AddLockFileHolders(std::vector<PortHolder>& holders, const std::string& root, const Device& device) {
  const int self = getpid();
  struct stat st;
  for (const char* folder : {"/run/lock/", "/var/lock/"})
    for (const std::string& name : LockFileNames(device)) {
      std::string path = root + folder;
      path += name;
      const int pid = LockFilePid(path);
      if (pid > 0 && pid != self && stat((root + "/proc/" + std::to_string(pid)).c_str(), &st) == 0)
        Add(holders, root, pid);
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
