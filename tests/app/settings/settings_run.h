#pragma once
// A run of the main window in a fresh working directory of its own: the
// settings file is written before the window exists, the window is created,
// shown until its first activation has loaded it, and closed by request.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

class SettingsRun : public testing::Test {
 protected:
  SettingsRun();
  ~SettingsRun() override;

  // The settings file of the working directory, before the window exists.
  void WriteSettings(const std::string& content) const;
  std::string ReadSettings() const;
  bool SettingsExist() const;
  std::string SettingsPath() const { return directory_.Path("Brisko.ini"); }
  const std::string& Directory() const { return directory_.Path(); }

  // Creates the window in the working directory.
  void Create();
  // Shows it and waits until the first activation has loaded the settings.
  void Activate();
  void Start() {
    Create();
    Activate();
  }
  // A close request, as the close box makes it; false: the window stays.
  bool RequestClose();

  MessageRecorder messages;
  std::unique_ptr<TForm1> form;

 private:
  ScratchDir directory_{"settings"};
  std::string previous_directory_;
};

// The non-blank lines of a settings file, in order.
std::vector<std::string> NonBlankLines(const std::string& content);

}  // namespace lunesk
