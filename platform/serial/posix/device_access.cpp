/*
 * Answers who may use a device by comparing three views of its group: the file's mode bits, the
 * group database and the groups this process runs with. The views can differ: a user added to the
 * group after logging in is listed there, but the process lacks the group until a new login.
 */
#include "platform/serial/device_access.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace lunesk {

namespace {

bool ProcessHasGroup(gid_t gid) {
  if (getegid() == gid) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  // The second call fails if the groups grew in between; that counts as none.
  groups.resize(static_cast<size_t>(std::max(getgroups(count, groups.data()), 0)));
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

bool Lists(const group& g, const char* user) {
  for (char** member = g.gr_mem; member && *member; ++member)
    if (std::strcmp(*member, user) == 0) return true;
  return false;
}

}  // namespace

std::optional<DeviceAccess> LookUpDeviceAccess(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  DeviceAccess access;
  const passwd* pw = getpwuid(geteuid());
  access.user = pw ? pw->pw_name : std::to_string(geteuid());
  // A primary group comes from the passwd entry and need not list its user as a member.
  const bool primary = pw && pw->pw_gid == st.st_gid;
  const group* g = getgrgid(st.st_gid);
  access.group = g ? g->gr_name : std::to_string(st.st_gid);
  access.root_group = st.st_gid == 0;
  access.group_may_use = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  access.user_listed = primary || (g && pw && Lists(*g, pw->pw_name));
  access.in_this_login = ProcessHasGroup(st.st_gid);
  // With the rights this process acts with, as the open will meet them.
  access.may_open = faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
  return access;
}

}  // namespace lunesk
