// What Linux shows around a serial port: the serial devices under /dev and
// /sys, who may use a device, and which programs hold it (port_holders.cpp).
#include "platform/serial/port_surroundings.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/serial/posix/device_lookup.h"
#include "platform/serial/posix/port_holders.h"

namespace lunesk {

namespace {

bool ProcessHasGroup(gid_t gid) {
  // The effective group is checked by itself, as getgroups need not list it.
  if (getegid() == gid) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  // The groups may change between the two calls; a second one that fails returns -1, which the max
  // turns into an empty list and so a no.
  groups.resize(static_cast<size_t>(std::max(getgroups(count, groups.data()), 0)));
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

bool Lists(const group& g, const char* user) {
  for (char** member = g.gr_mem; member && *member; ++member)
    if (std::strcmp(*member, user) == 0) return true;
  return false;
}

// Sets what the account database says beside what this process can do now. stat follows links, so
// a by-id link yields the group and mode of the node it leads to; a path that cannot be looked up
// gives nullopt.
std::optional<DeviceAccess> LookUpDeviceAccess(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  DeviceAccess access;
  const passwd* pw = getpwuid(geteuid());
  access.user = pw ? pw->pw_name : std::to_string(geteuid());
  const bool primary = pw && pw->pw_gid == st.st_gid;
  const group* g = getgrgid(st.st_gid);
  access.group = g ? g->gr_name : std::to_string(st.st_gid);
  access.root_group = st.st_gid == 0;
  // Both bits are needed: mode 0660 passes, while 0640 lets the group only read and fails.
  access.group_may_use = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  // A user just added to the group is listed here while in_this_login stays false, since a new
  // membership does not reach processes already running.
  access.user_listed = primary || (g && pw && Lists(*g, pw->pw_name));
  access.in_this_login = ProcessHasGroup(st.st_gid);
  // With the rights this process acts with, as the open will meet them.
  access.may_open = faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
  return access;
}

// A folder that is missing or may not be read counts as empty. Names come in the folder's own
// order, so callers sort.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  closedir(dir);
  return names;
}

// The n of <prefix>n, or -1.
long NumberAfter(const std::string& name, const std::string& prefix) {
  // At least one digit must follow: with the prefix ttyS, ttyS12 gives 12, while ttyS and ttySAC0
  // give -1.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  return std::strtol(name.c_str() + prefix.size(), nullptr, 10);
}

// Sorted as numbers, so that 2 comes before 10, which sorting the names would reverse.
std::vector<long> NumbersOf(const std::vector<std::string>& names, const std::string& prefix) {
  std::vector<long> numbers;
  for (const std::string& name : names)
    if (long n = NumberAfter(name, prefix); n >= 0) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A ttyS node exists for every possible port; only those with a UART are real.
bool HasUart(const std::string& root, long n) {
  const std::string tty = root + "/sys/class/tty/ttyS" + std::to_string(n);
  std::ifstream type_file(tty + "/type");
  int type = 0;
  // A type file that is missing or holds no number fails the read and counts as no UART, like type
  // 0.
  return Exists(tty + "/device") && (type_file >> type) && type != 0;
}

// An adapter may be listed twice, by its by-id name and by its ttyUSB or ttyACM node. The root
// serves only for looking; the paths returned leave it out.
std::vector<std::string> ListSerialDevices(const std::string& root) {
  std::vector<std::string> found;
  std::vector<std::string> by_id = Entries(root + "/dev/serial/by-id");
  std::sort(by_id.begin(), by_id.end());
  for (const std::string& name : by_id) found.push_back("/dev/serial/by-id/" + name);
  const std::vector<std::string> dev = Entries(root + "/dev");
  for (const char* prefix : {"ttyUSB", "ttyACM"})
    for (long n : NumbersOf(dev, prefix)) found.push_back("/dev/" + std::string(prefix) + std::to_string(n));
  for (long n : NumbersOf(dev, "ttyS"))
    if (HasUart(root, n)) found.push_back("/dev/ttyS" + std::to_string(n));
  return found;
}

}  // namespace

std::vector<std::string> SystemSurroundings::SerialDevices() const { return ListSerialDevices(root_); }

std::optional<DeviceAccess> SystemSurroundings::Access(const std::string& device) const {
  return LookUpDeviceAccess(root_ + device);
}

std::vector<PortHolder> SystemSurroundings::Holders(const std::string& device) const {
  return FindPortHolders(root_, device);
}

std::string SystemSurroundings::LinkFolder() const { return PortLinkFolder(); }

std::string SystemSurroundings::Home() const {
  const char* home = std::getenv("HOME");
  // A std::string must not be built from a null pointer, which getenv gives for an unset variable.
  return home ? home : "";
}

std::string SystemSurroundings::DefaultDevice(const std::string& port) const {
  return DefaultDevicePath(port).value_or("");
}

}  // namespace lunesk
