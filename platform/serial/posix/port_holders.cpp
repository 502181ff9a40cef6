#include "platform/serial/port_holders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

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

bool HasOpen(const std::string& fd_folder, const std::string& device, int& budget) {
  DIR* dir = opendir(fd_folder.c_str());
  if (!dir) return false;
  bool found = false;
  char target[PATH_MAX];
  while (!found && budget > 0) {
    const dirent* entry = readdir(dir);
    if (!entry) break;
    if (entry->d_name[0] == '.') continue;
    --budget;
    const ssize_t n = readlink((fd_folder + "/" + entry->d_name).c_str(), target, sizeof target);
    found = n > 0 && device.compare(0, std::string::npos, target, static_cast<size_t>(n)) == 0;
  }
  closedir(dir);
  return found;
}

void AddOpeners(std::vector<PortHolder>& holders, const std::string& root, const std::string& device) {
  DIR* proc = opendir((root + "/proc").c_str());
  if (!proc) return;
  const int self = getpid();
  int budget = kMostLinksRead;
  while (const dirent* entry = readdir(proc)) {
    if (budget <= 0 || holders.size() >= kMostHolders) break;
    if (!IsNumber(entry->d_name)) continue;
    const int pid = std::stoi(entry->d_name);
    if (pid == self) continue;  // this program's own descriptors hold nothing against it
    if (HasOpen(root + "/proc/" + entry->d_name + "/fd", device, budget)) Add(holders, root, pid);
  }
  closedir(proc);
}

}  // namespace

std::vector<PortHolder> FindPortHolders(const std::string& root, const std::string& device) {
  std::vector<PortHolder> holders;
  struct stat st;
  if (stat((root + device).c_str(), &st) == 0) AddLockHolders(holders, root, LockKey(st));
  if (holders.empty()) AddOpeners(holders, root, device);
  std::sort(holders.begin(), holders.end(), [](const PortHolder& a, const PortHolder& b) { return a.pid < b.pid; });
  return holders;
}
