/*
 * Gives each test a scratch working directory and drives the main window inside it. The
 * constructor makes that directory current for the whole process and the destructor restores the
 * old one, while the helpers read, write and probe the settings file by its path there. Create
 * must come before Activate or RequestClose, since both dereference form.
 */
#include "tests/app/settings/settings_run.h"

#include <filesystem>
#include <sstream>

#include "settings/settings_file.h"
#include "tests/support/eventually.h"
#include "tests/support/file_bytes.h"

namespace lunesk {

namespace fs = std::filesystem;

SettingsRun::SettingsRun() {
  previous_directory_ = fs::current_path().string();
  fs::current_path(directory_.Path());
}

SettingsRun::~SettingsRun() {
  // The window is destroyed while its scratch directory is still current.
  form.reset();
  fs::current_path(previous_directory_);
}

void SettingsRun::WriteSettings(const std::string& content) const { WriteFileBytes(SettingsPath(), content); }

std::string SettingsRun::ReadSettings() const { return ReadFileBytes(SettingsPath()); }

bool SettingsRun::SettingsExist() const { return fs::exists(SettingsPath()); }

void SettingsRun::Create() { form = std::make_unique<TForm1>(); }

void SettingsRun::Activate() {
  form->Show();
  ASSERT_TRUE(Eventually([] { return SettingsLoaded; }, std::chrono::seconds(10), TurnEventLoop))
      << "the first activation never came";
}

bool SettingsRun::RequestClose() { return form->HandleCloseRequest(); }

std::vector<std::string> NonBlankLines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

}  // namespace lunesk
