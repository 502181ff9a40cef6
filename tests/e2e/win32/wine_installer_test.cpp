// Built for the machine running Wine, not for Windows: the Windows packages as
// a user meets them, in a fresh Wine prefix on a private X display. The
// installer runs silently, puts the program, its Start-menu shortcut and its
// Apps & features entry in place; the program, started as the shortcut
// starts it, writes Brisko.ini in the shortcut's working folder; the silent
// uninstall takes everything away but that file. The portable .zip holds the
// program alone, and it runs from where it is unpacked.
//   wine_installer_test SETUP_EXE PORTABLE_ZIP WINE_RUN_SCRIPT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "tests/e2e/child_process.h"
#include "tests/e2e/win32/shell_link.h"
#include "tests/e2e/win32/wine_prefix.h"
#include "tests/e2e/window_driver.h"
#include "tests/e2e/x_display.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wait.h"

namespace lunesk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string setup_exe;
std::string portable_zip;
std::string wine_run;  // scripts/wine-run, which runs a program in $LUNESK_WINEPREFIX

const std::string kUninstallKey = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunesk)";
const std::string kActiveSetupKey = R"(HKLM\Software\Microsoft\Active Setup\Installed Components\Lunesk)";
const std::string kProgramPath = R"(C:\Program Files\Lunesk\lunesk.exe)";

// A Windows program's run in the test's prefix, its lines ended in LF alone.
CommandResult RunWindows(std::vector<std::string> argv, std::chrono::seconds limit = 120s) {
  argv.insert(argv.begin(), wine_run);
  CommandResult result = RunCommand(argv, In(limit));
  std::erase(result.output, '\r');
  return result;
}

// A Windows path (variables allowed) as a path of this machine.
std::string UnixPath(const std::string& windows_path) {
  const CommandResult expanded = RunWindows({"cmd", "/c", "echo", windows_path});
  std::string path = expanded.output.substr(0, expanded.output.find('\n'));
  // Wine quotes an argument with spaces, and echo shows the quotes.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  const CommandResult unix_path = RunWindows({"winepath", "-u", path});
  return unix_path.output.substr(0, unix_path.output.find('\n'));
}

// The values of one registry key by name, as `reg query` lists them; empty
// when the key is not there.
std::map<std::string, std::string> RegistryValues(const std::string& key) {
  std::map<std::string, std::string> values;
  const CommandResult listed = RunWindows({"reg", "query", key});
  if (listed.exit_code != 0) return values;
  std::istringstream lines(listed.output);
  const std::string gap = "    ";
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(gap)) continue;
    const size_t type_at = line.find(gap, gap.size());
    const size_t value_at = type_at == std::string::npos ? type_at : line.find(gap, type_at + gap.size());
    if (value_at == std::string::npos) continue;
    values[line.substr(gap.size(), type_at - gap.size())] = line.substr(value_at + gap.size());
  }
  return values;
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Names = std::vector<std::string>;

class WineInstaller : public testing::Test {
 protected:
  fs::path ProgramFolder() const { return fs::path(prefix_.DriveC()) / "Program Files" / "Lunesk"; }
  fs::path StartMenuFolder() const {
    return fs::path(prefix_.DriveC()) / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Lunesk";
  }

  VirtualDisplay display_;
  WinePrefix prefix_;
};

TEST_F(WineInstaller, InstallsStartsFromItsShortcutAndUninstallsLeavingTheSettings) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  const CommandResult installed = RunWindows({setup_exe, "/S"});
  ASSERT_TRUE(installed.finished && installed.exit_code == 0) << "silent install: " << installed.output;

  EXPECT_EQ(Entries(ProgramFolder()), (Names{"Uninstall.exe", "lunesk.exe"}));
  const auto entry = RegistryValues(kUninstallKey);
  const std::string uninstaller = R"(C:\Program Files\Lunesk\Uninstall.exe)";
  const std::map<std::string, std::string> expected = {
      {"DisplayName", "Lunesk"},
      {"DisplayVersion", LUNESK_VERSION},
      {"DisplayIcon", kProgramPath},
      {"Publisher", "Lunesk"},
      {"UninstallString", "\"" + uninstaller + "\""},
      {"QuietUninstallString", "\"" + uninstaller + "\" /S"},
      {"InstallLocation", R"(C:\Program Files\Lunesk)"},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(entry.contains(name) ? entry.at(name) : "(none)", value) << "uninstall entry's " << name;
  }

  EXPECT_EQ(Entries(StartMenuFolder()), (Names{"Lunesk.lnk", "Uninstall.lnk"}));
  const std::optional<ShellLink> shortcut = ReadShellLink(StartMenuFolder() / "Lunesk.lnk");
  ASSERT_TRUE(shortcut.has_value()) << "Lunesk.lnk is not a shell link";
  EXPECT_EQ(shortcut->target, kProgramPath);
  EXPECT_EQ(shortcut->working_folder, R"(%LOCALAPPDATA%\Lunesk)");

  // The installer made the working folder for this user; Windows makes it for
  // each other user at logon with the command the installer registered.
  const std::string work = UnixPath(shortcut->working_folder);
  ASSERT_TRUE(fs::is_directory(work)) << "working folder " << work << " is not there";
  fs::remove(work);
  const std::string stub = RegistryValues(kActiveSetupKey)["StubPath"];
  std::ofstream(prefix_.DriveC() + "/logon.bat") << stub << "\r\n";
  RunWindows({"cmd", "/c", R"(C:\logon.bat)"});
  ASSERT_TRUE(fs::is_directory(work)) << "the logon command \"" << stub << "\" made no working folder";

  // Started as the shortcut starts it: its target, in its working folder.
  {
    ChildProcess program({wine_run, UnixPath(shortcut->target)}, work);
    const unsigned long window = FindMainWindow(60s);
    ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
    display_.RequestClose(window);
    const std::optional<int> exit_code = program.WaitForExit(In(30s));
    ASSERT_TRUE(exit_code.has_value()) << "the program did not end after the close request";
    EXPECT_EQ(*exit_code, 0);
  }
  EXPECT_NE(FileText(work + "/Brisko.ini").find("[Dimensions]"), std::string::npos) << "no settings written at close";

  // The uninstaller copies itself away and returns at once; it is done when
  // the program's folder is gone.
  const CommandResult uninstalled = RunWindows({(ProgramFolder() / "Uninstall.exe").string(), "/S"});
  ASSERT_TRUE(uninstalled.finished && uninstalled.exit_code == 0) << "silent uninstall: " << uninstalled.output;
  EXPECT_TRUE(Eventually([&] { return !fs::exists(ProgramFolder()); }, In(60s)))
      << "left in Program Files\\Lunesk: " << testing::PrintToString(Entries(ProgramFolder()));
  EXPECT_FALSE(fs::exists(StartMenuFolder())) << "Start-menu folder left";
  EXPECT_TRUE(RegistryValues(kUninstallKey).empty()) << "uninstall entry left";
  EXPECT_TRUE(RegistryValues(kActiveSetupKey).empty()) << "logon command left";
  EXPECT_EQ(Entries(work), (Names{"Brisko.ini"}));
}

class PortableZip : public testing::Test {
 protected:
  WinePrefix prefix_;
  ScratchDir unpacked_{"zip"};
};

TEST_F(PortableZip, HoldsTheProgramAloneAndItRunsFromThere) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  const CommandResult listed = RunCommand({"zipinfo", "-1", portable_zip}, In(30s));
  ASSERT_EQ(listed.exit_code, 0) << listed.output;
  const std::string folder = "lunesk-" LUNESK_VERSION "-win64/";
  Names files;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.ends_with('/')) files.push_back(line);
  }
  EXPECT_EQ(files, (Names{folder + "lunesk.exe"}));

  ASSERT_TRUE(RunCommand({"unzip", "-q", portable_zip, "-d", unpacked_.Path()}, In(30s)).exit_code == 0);
  const CommandResult version = RunWindows({unpacked_.Path(folder + "lunesk.exe"), "--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_NE(version.output.find(LUNESK_VERSION), std::string::npos) << version.output;
}

}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  using namespace lunesk;
  testing::InitGoogleTest(&argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SETUP_EXE PORTABLE_ZIP WINE_RUN_SCRIPT\n", argv[0]);
    return 2;
  }
  setup_exe = argv[1];
  portable_zip = argv[2];
  wine_run = argv[3];
  for (const std::string& package : {setup_exe, portable_zip}) {
    if (!std::filesystem::exists(package)) {
      std::fprintf(stderr, "%s is missing: run cpack in the build folder (scripts/build-windows does)\n",
                   package.c_str());
      return 1;
    }
  }
  return RUN_ALL_TESTS();
}
