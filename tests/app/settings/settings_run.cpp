#include "tests/app/settings/settings_run.h"

#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "settings/settings_file.h"

namespace fs = std::filesystem;

SettingsRun::SettingsRun() {
  previous_directory_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "lunesk-settings-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  fs::current_path(directory_);
}

SettingsRun::~SettingsRun() {
  form.reset();
  fs::current_path(previous_directory_);
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

void SettingsRun::WriteSettings(const std::string& content) const {
  std::ofstream(SettingsPath(), std::ios::binary) << content;
}

std::string SettingsRun::ReadSettings() const {
  std::ifstream file(SettingsPath(), std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

bool SettingsRun::SettingsExist() const { return fs::exists(SettingsPath()); }

void SettingsRun::Create() { form = std::make_unique<TForm1>(); }

void SettingsRun::Activate() {
  form->Show();
  ASSERT_TRUE(QTest::qWaitFor([] { return SettingsLoaded; }, 10000)) << "the first activation never came";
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
