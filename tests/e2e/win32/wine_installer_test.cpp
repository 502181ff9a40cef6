// Built for the machine running Wine, not for Windows: the Windows packages as
// a user meets them, in a fresh Wine prefix on a private X display. The
// installer runs silently, puts the program, its Start-menu shortcut and its
// Apps & features entry in place; the program, started as the shortcut
// starts it, writes Brisko.ini in the shortcut's working folder; the silent
// uninstall takes everything away but that file. While the program runs, an
// uninstall removes nothing: silent, it ends with exit code 2; with its pages,
// it asks for the program to be closed. An install over the running program
// changes nothing in the same two ways; once the program is closed, it
// removes the earlier version first. The portable .zip holds the program
// alone, and it runs from where it is unpacked. The installer's licence page
// shows LICENSE.
//   wine_installer_test SETUP_EXE PORTABLE_ZIP WINE_RUN_SCRIPT LICENSE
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
std::string licence;   // LICENSE, which the installer shows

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

// Whether a process of this machine runs with `fragment` in its command line;
// Wine gives each Windows process the program's Windows path there.
bool ProcessRunning(const std::string& fragment) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string command;
    try {
      command = FileText(entry.path() / "cmdline");
    } catch (const std::ios_base::failure&) {
      continue;  // the process ended while its command line was read
    }
    std::replace(command.begin(), command.end(), '\0', ' ');
    if (command.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// The uninstaller, run without _?=, copies itself to ~nsu<n>.tmp\Un.exe in
// the temporary folder, starts the copy and returns at once; the copy does
// the work. Waits for a copy to start (it may already be done) and to end.
bool UninstallerCopyEnded() {
  const std::string copy = R"(.tmp\Un.exe)";
  Eventually([&] { return ProcessRunning(copy); }, In(10s));
  return Eventually([&] { return !ProcessRunning(copy); }, In(60s));
}

// The visible windows captioned as the uninstaller captions its pages and
// its message boxes.
std::vector<unsigned long> UninstallerWindows() {
  const CommandResult found =
      RunCommand({"xdotool", "search", "--onlyvisible", "--name", "^Lunesk Uninstall"}, In(15s));
  std::vector<unsigned long> windows;
  std::istringstream ids(found.output);
  for (unsigned long id = 0; ids >> id;) windows.push_back(id);
  return windows;
}

// Presses a key in a window, as a user does once it has the focus.
bool PressIn(unsigned long window, const std::string& key) {
  return Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)}) && Tool({"xdotool", "key", key});
}

// The visible windows captioned as the installer captions its pages and its
// message boxes.
std::vector<unsigned long> SetupWindows() {
  const CommandResult found = RunCommand({"xdotool", "search", "--onlyvisible", "--name", "^Lunesk.* Setup"}, In(15s));
  std::vector<unsigned long> windows;
  std::istringstream ids(found.output);
  for (unsigned long id = 0; ids >> id;) windows.push_back(id);
  return windows;
}

// The installer, started with its pages. Wine's message boxes copy nothing
// on Ctrl+C and their text is not to be had from X, but Wine notes each
// box's text as it shows it in its msgbox trace: that goes to a file here.
class SetupWithPages {
 public:
  SetupWithPages()
      : run_({"sh", "-c", R"(trace=$1; shift; LUNESK_WINEDEBUG=+msgbox exec "$@" 2>"$trace")", "sh",
              trace_.Path("trace"), wine_run, setup_exe}) {}

  // The message box shown last, once its text starts with `words`; 0 when
  // no such box came.
  unsigned long BoxSaying(const std::string& words) {
    std::vector<unsigned long> shown;
    const bool came = Eventually(
        [&] {
          const std::vector<std::string> said = Boxes();
          return !said.empty() && said.back().starts_with(words) && (shown = SetupWindows()).size() == 1;
        },
        In(60s));
    return came ? shown.front() : 0;
  }
  // The texts of the boxes shown so far, in the trace's escapes.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> said;
    std::istringstream lines(FileText(trace_.Path("trace")));
    const std::string shows = "MSGBOX_OnInit L\"";
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find(shows);
      if (at == std::string::npos) continue;
      said.push_back(line.substr(at + shows.size()));
      if (said.back().ends_with('"')) said.back().pop_back();
    }
    return said;
  }
  ChildProcess& Process() { return run_; }

 private:
  ScratchDir trace_{"setup"};
  ChildProcess run_;
};

// Starts the uninstaller with its pages, confirms on its first page, and
// returns the message box that comes next; 0 when none came.
unsigned long ConfirmUninstallUntilAsked(const std::string& uninstaller) {
  // Started, not run with its output read: its copy, which shows the pages,
  // would hold that output open until it ends.
  ChildProcess started({wine_run, uninstaller});
  if (!started.WaitForExit(In(60s)).has_value()) return 0;
  std::vector<unsigned long> page;
  if (!Eventually([&] { return (page = UninstallerWindows()).size() == 1; }, In(60s))) return 0;
  if (!PressIn(page.front(), "Return")) return 0;  // "Uninstall", the default button
  std::vector<unsigned long> now;
  if (!Eventually([&] { return (now = UninstallerWindows()).size() == 2; }, In(30s))) return 0;
  return now.front() == page.front() ? now.back() : now.front();
}

class WineInstaller : public testing::Test {
 protected:
  fs::path ProgramFolder() const { return fs::path(prefix_.DriveC()) / "Program Files" / "Lunesk"; }
  fs::path StartMenuFolder() const {
    return fs::path(prefix_.DriveC()) / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Lunesk";
  }
  // What an install leaves that an uninstall takes away, in words.
  std::string Installed() const {
    const auto entry = RegistryValues(kUninstallKey);
    return "Program Files\\Lunesk " + testing::PrintToString(Entries(ProgramFolder())) + ", Start menu " +
           testing::PrintToString(Entries(StartMenuFolder())) + ", Apps entry " +
           (entry.contains("UninstallString") ? entry.at("UninstallString") : "(none)");
  }
  // The same, of a complete install: a registry read under Wine now and then
  // finds nothing, so it is read until the Apps entry is there.
  std::string CompleteInstall() const {
    std::string installed;
    Eventually([&] { return (installed = Installed()).find("Apps entry (none)") == std::string::npos; }, In(30s));
    return installed;
  }
  // Whether all that `complete` lists is still there. Nothing removed comes
  // back, so looking a few times only rules out a registry read that failed.
  testing::AssertionResult StillInstalled(const std::string& complete) const {
    std::string now;
    if (Eventually([&] { return (now = Installed()) == complete; }, In(10s))) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "now " << now << "\n  not " << complete;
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
  // its copy ends.
  const CommandResult uninstalled = RunWindows({(ProgramFolder() / "Uninstall.exe").string(), "/S"});
  ASSERT_TRUE(uninstalled.finished && uninstalled.exit_code == 0) << "silent uninstall: " << uninstalled.output;
  ASSERT_TRUE(UninstallerCopyEnded()) << "the uninstaller's copy is still running";
  EXPECT_FALSE(fs::exists(ProgramFolder()))
      << "left in Program Files\\Lunesk: " << testing::PrintToString(Entries(ProgramFolder()));
  EXPECT_FALSE(fs::exists(StartMenuFolder())) << "Start-menu folder left";
  EXPECT_TRUE(RegistryValues(kUninstallKey).empty()) << "uninstall entry left";
  EXPECT_TRUE(RegistryValues(kActiveSetupKey).empty()) << "logon command left";
  EXPECT_EQ(Entries(work), (Names{"Brisko.ini"}));
}

// Windows deletes no program while it runs. An uninstall then must remove
// nothing at all, or lunesk.exe stays behind with nothing left to remove it.
TEST_F(WineInstaller, RemovesNothingWhileTheProgramRunsAndEverythingOnceItIsClosed) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  const CommandResult installed = RunWindows({setup_exe, "/S"});
  ASSERT_TRUE(installed.finished && installed.exit_code == 0) << "silent install: " << installed.output;
  const std::string complete = CompleteInstall();
  ASSERT_EQ(complete.find("Apps entry (none)"), std::string::npos) << complete;

  ScratchDir work("settings");  // where it keeps Brisko.ini, not Program Files
  ChildProcess program({wine_run, UnixPath(kProgramPath)}, work.Path());
  const unsigned long window = FindMainWindow(60s);
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;

  // As the Apps entry's quiet uninstall runs it.
  const std::string uninstaller = (ProgramFolder() / "Uninstall.exe").string();
  const CommandResult quiet = RunWindows({uninstaller, "/S"});
  ASSERT_TRUE(quiet.finished) << "silent uninstall did not return";
  ASSERT_TRUE(UninstallerCopyEnded()) << "the uninstaller's copy is still running";
  EXPECT_TRUE(StillInstalled(complete)) << "after a silent uninstall while the program runs";

  // In place (_?=), the uninstaller's own exit code comes back. _?= takes the
  // rest of the command line as the folder, spaces and all, unquoted, which
  // Wine would quote as an argument: so it runs from a batch file.
  std::ofstream(prefix_.DriveC() + "/uninstall.bat")
      << R"("C:\Program Files\Lunesk\Uninstall.exe" /S _?=C:\Program Files\Lunesk)"
      << "\r\nexit /b %ERRORLEVEL%\r\n";
  const CommandResult in_place = RunWindows({"cmd", "/c", R"(C:\uninstall.bat)"});
  ASSERT_TRUE(in_place.finished) << "silent uninstall in place did not return";
  EXPECT_EQ(in_place.exit_code, 2) << "exit code of a silent uninstall while the program runs";
  EXPECT_TRUE(StillInstalled(complete)) << "after a silent uninstall in place while the program runs";

  display_.RequestClose(window);
  ASSERT_TRUE(program.WaitForExit(In(30s)).has_value()) << "the program did not end after the close request";
  const CommandResult uninstalled = RunWindows({uninstaller, "/S"});
  ASSERT_TRUE(uninstalled.finished && uninstalled.exit_code == 0) << "silent uninstall: " << uninstalled.output;
  ASSERT_TRUE(UninstallerCopyEnded()) << "the uninstaller's copy is still running";
  EXPECT_FALSE(fs::exists(ProgramFolder()))
      << "left in Program Files\\Lunesk: " << testing::PrintToString(Entries(ProgramFolder()));
  EXPECT_FALSE(fs::exists(StartMenuFolder())) << "Start-menu folder left";
  EXPECT_TRUE(RegistryValues(kUninstallKey).empty()) << "uninstall entry left";
}

// With its pages, the uninstaller asks for the running program to be closed:
// Cancel keeps everything; Retry, once it is closed, removes everything.
TEST_F(WineInstaller, AsksToCloseTheRunningProgramAndRemovesItOnRetry) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  const CommandResult installed = RunWindows({setup_exe, "/S"});
  ASSERT_TRUE(installed.finished && installed.exit_code == 0) << "silent install: " << installed.output;
  const std::string complete = CompleteInstall();
  ASSERT_EQ(complete.find("Apps entry (none)"), std::string::npos) << complete;

  ScratchDir work("settings");
  ChildProcess program({wine_run, UnixPath(kProgramPath)}, work.Path());
  const unsigned long window = FindMainWindow(60s);
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;
  const std::string uninstaller = (ProgramFolder() / "Uninstall.exe").string();

  unsigned long asked = ConfirmUninstallUntilAsked(uninstaller);
  ASSERT_NE(asked, 0u) << "no message box after confirming while the program runs; now " << Installed();
  EXPECT_TRUE(StillInstalled(complete)) << "while the message box is shown";
  ASSERT_TRUE(PressIn(asked, "Escape"));  // Cancel
  ASSERT_TRUE(UninstallerCopyEnded()) << "the uninstaller did not end on Cancel";
  EXPECT_TRUE(StillInstalled(complete)) << "after Cancel";

  asked = ConfirmUninstallUntilAsked(uninstaller);
  ASSERT_NE(asked, 0u) << "no message box at the second try";
  display_.RequestClose(window);
  ASSERT_TRUE(program.WaitForExit(In(30s)).has_value()) << "the program did not end after the close request";
  ASSERT_TRUE(PressIn(asked, "Return"));  // Retry, the default button
  EXPECT_TRUE(Eventually(
      [&] {
        return !fs::exists(ProgramFolder()) && !fs::exists(StartMenuFolder()) && RegistryValues(kUninstallKey).empty();
      },
      In(60s)))
      << "after Retry: " << Installed();
  const std::vector<unsigned long> finished = UninstallerWindows();
  if (finished.size() == 1) PressIn(finished.front(), "Return");  // "Close" on the last page
  EXPECT_TRUE(UninstallerCopyEnded()) << "the uninstaller did not end";
}

// An install over a running program would meet a program it cannot replace.
// Silent, it ends at once with exit code 2; with its pages, it asks for the
// program to be closed. Either way, until then nothing changes. Once the
// program is closed, the install goes ahead and removes the earlier version
// first.
TEST_F(WineInstaller, InstallsNothingOverTheRunningProgramAndGoesAheadOnceItIsClosed) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  const CommandResult installed = RunWindows({setup_exe, "/S"});
  ASSERT_TRUE(installed.finished && installed.exit_code == 0) << "silent install: " << installed.output;
  const std::string complete = CompleteInstall();
  ASSERT_EQ(complete.find("Apps entry (none)"), std::string::npos) << complete;

  ScratchDir work("settings");
  ChildProcess program({wine_run, UnixPath(kProgramPath)}, work.Path());
  const unsigned long window = FindMainWindow(60s);
  ASSERT_NE(window, 0u) << "no window captioned " << kMainCaption;

  // Nobody is there to answer a silent install: a box would wait for good.
  {
    ChildProcess silent({wine_run, setup_exe, "/S"});
    const std::optional<int> exit_code = silent.WaitForExit(In(60s));
    const std::vector<unsigned long> open = SetupWindows();
    ASSERT_TRUE(exit_code.has_value()) << "the silent install over the running program had not ended after 60 s, with "
                                       << open.size() << " window(s) of the installer open";
    EXPECT_TRUE(open.empty()) << "windows of the installer left open";
    EXPECT_EQ(*exit_code, 2) << "exit code of a silent install over the running program";
  }
  EXPECT_TRUE(StillInstalled(complete)) << "after a silent install over the running program";

  // With its pages, the question comes before the first page.
  {
    SetupWithPages setup;
    const unsigned long asked = setup.BoxSaying("Lunesk is running");
    ASSERT_NE(asked, 0u) << "no box saying so; boxes shown: " << testing::PrintToString(setup.Boxes());
    ASSERT_TRUE(PressIn(asked, "Escape"));  // Cancel
    const std::optional<int> exit_code = setup.Process().WaitForExit(In(30s));
    ASSERT_TRUE(exit_code.has_value()) << "the installer did not end on Cancel";
    EXPECT_EQ(*exit_code, 2);
    EXPECT_TRUE(SetupWindows().empty()) << "windows of the installer left open after Cancel";
    EXPECT_TRUE(StillInstalled(complete)) << "after Cancel";
  }
  {
    SetupWithPages setup;
    const unsigned long asked = setup.BoxSaying("Lunesk is running");
    ASSERT_NE(asked, 0u) << "no box saying so at the second try; boxes shown: "
                         << testing::PrintToString(setup.Boxes());
    display_.RequestClose(window);
    ASSERT_TRUE(program.WaitForExit(In(30s)).has_value()) << "the program did not end after the close request";
    ASSERT_TRUE(PressIn(asked, "Return"));  // Retry, the default button
    // Next comes what an install over a closed earlier version asks.
    const unsigned long next = setup.BoxSaying("Lunesk is already installed");
    ASSERT_NE(next, 0u) << "after Retry; boxes shown: " << testing::PrintToString(setup.Boxes());
    ASSERT_TRUE(PressIn(next, "Escape"));  // Cancel
    EXPECT_TRUE(setup.Process().WaitForExit(In(30s)).has_value()) << "the installer did not end on Cancel";
    EXPECT_TRUE(StillInstalled(complete)) << "after Cancel at the question that follows Retry";
  }

  // The uninstaller deletes the Apps entry's key, and the install writes its
  // values anew: a value of no install's own is gone once the earlier version
  // was removed first.
  ASSERT_EQ(RunWindows({"reg", "add", kUninstallKey, "/v", "Earlier", "/d", "yes", "/f"}).exit_code, 0);
  const CommandResult over = RunWindows({setup_exe, "/S"});
  ASSERT_TRUE(over.finished && over.exit_code == 0) << "silent install over the closed program: " << over.output;
  EXPECT_EQ(CompleteInstall(), complete);
  EXPECT_FALSE(RegistryValues(kUninstallKey).contains("Earlier")) << "the earlier version was not removed first";
}

// The licence page, after the welcome page, shows LICENSE as it is: its text
// copied from the page is the file's.
TEST_F(WineInstaller, ShowsTheLicenceBeforeItInstalls) {
  ASSERT_TRUE(prefix_.Ready()) << "the Wine prefix could not be made";
  ChildProcess setup({wine_run, setup_exe});
  const CommandResult found =
      RunCommand({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Lunesk.* Setup"}, In(60s));
  ASSERT_TRUE(found.finished && found.exit_code == 0) << "no installer window";
  const unsigned long page = std::stoul(found.output);
  ASSERT_TRUE(PressIn(page, "Return"));  // Next
  ASSERT_TRUE(Eventually(
      [&] {
        Tool({"xdotool", "key", "ctrl+a", "ctrl+c"});  // in the licence's text, which has the focus
        return RunCommand({"xclip", "-o", "-selection", "clipboard"}, In(5s)).exit_code == 0;
      },
      In(30s)))
      << "nothing copied from the licence page";
  std::string shown = RunCommand({"xclip", "-o", "-selection", "clipboard"}, In(5s)).output;
  std::erase(shown, '\r');
  EXPECT_EQ(shown, FileText(licence));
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
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s SETUP_EXE PORTABLE_ZIP WINE_RUN_SCRIPT LICENSE\n", argv[0]);
    return 2;
  }
  setup_exe = argv[1];
  portable_zip = argv[2];
  wine_run = argv[3];
  licence = argv[4];
  for (const std::string& package : {setup_exe, portable_zip}) {
    if (!std::filesystem::exists(package)) {
      std::fprintf(stderr, "%s is missing: run cpack in the build folder (scripts/build-windows does)\n",
                   package.c_str());
      return 1;
    }
  }
  return RUN_ALL_TESTS();
}
