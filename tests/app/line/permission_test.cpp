// A device the user may not open, through the window: root passes every
// file mode, so the test starts itself again as an ordinary user (nobody)
// and that run connects to a pseudo-terminal of the group dialout.
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/line/line_window.h"

namespace lunesk {

namespace {

constexpr char kDeviceVariable[] = "LUNESK_TEST_FORBIDDEN_DEVICE";
constexpr char kReportVariable[] = "LUNESK_TEST_REPORT";
constexpr uid_t kNobody = 65534;

using PermissionTest = LineWindow;

// Runs this test binary as `uid`, only this test, with `env` added.
int RunAs(uid_t uid, gid_t gid, const std::string& exe, const std::vector<std::string>& env) {
  std::vector<std::string> strings = {"PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen"};
  strings.insert(strings.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& s : strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string program = exe;
  std::string filter = "--gtest_filter=PermissionTest.*";
  char* argv[] = {program.data(), filter.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0) execve(argv[0], argv, envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PermissionTest, ADeviceOfAGroupTheUserIsNotInNamesTheGroupToJoin) {
  if (const char* device = std::getenv(kDeviceVariable)) {
    // The run as the ordinary user: connect COM3 and write down what the box said.
    home.LinkCom(3, device);
    form->cb1->SetItemIndex(2);
    form->chbx3->SetChecked(true);
    std::ofstream report(std::getenv(kReportVariable));
    for (const std::string& text : messages.Texts()) report << text;
    EXPECT_FALSE(form->VaComm1->Active());
    return;
  }
  if (geteuid() != 0) GTEST_SKIP() << "starting a run as another user takes root";
  const group* dialout = getgrnam("dialout");
  const passwd* nobody = getpwuid(kNobody);
  if (!dialout || !nobody) GTEST_SKIP() << "no group dialout or no user nobody here";
  PtyPort forbidden;
  const std::string& device = forbidden.SlavePath();
  ASSERT_EQ(chown(device.c_str(), 0, dialout->gr_gid), 0);
  ASSERT_EQ(chmod(device.c_str(), 0660), 0);
  const std::string report = home.Path() + "/report";
  std::ofstream(report).close();
  ASSERT_EQ(chmod(report.c_str(), 0666), 0);
  ASSERT_EQ(chmod(home.Path().c_str(), 0755), 0);

  // A copy of this binary where the ordinary user may run it: the build
  // folder may sit in a folder only its owner can enter.
  const std::string exe = home.Path() + "/permission_test_run";
  std::filesystem::copy_file("/proc/self/exe", exe);
  ASSERT_EQ(chmod(exe.c_str(), 0755), 0);
  ASSERT_EQ(RunAs(kNobody, kNobody, exe,
                  {std::string(kDeviceVariable) + "=" + device, std::string(kReportVariable) + "=" + report}),
            0);
  std::stringstream shown;
  shown << std::ifstream(report).rdbuf();
  EXPECT_EQ(shown.str(), "COM port error!\n\nCOM3 is " + device +
                             ", which you may not open (Permission denied).\nIt belongs to the group dialout: "
                             "add yourself with sudo usermod -aG dialout nobody, then log out and back in (a new "
                             "group counts from the next login).");
}

}  // namespace

}  // namespace lunesk
