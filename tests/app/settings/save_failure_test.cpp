// A settings file that cannot be written: every close request shows the
// write error for the file's path and leaves the window open, and what was
// there before stays as it was.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QWidget>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/app/settings/settings_run.h"

namespace fs = std::filesystem;

namespace {

class UnwritableSettings : public SettingsRun {
 protected:
  // Tries to close the window as the close box does, `times` times over.
  void ExpectEveryCloseRefused(int times) {
    const std::string error = "Unable to write to " + SettingsPath() + ".";
    for (int i = 1; i <= times; ++i) {
      EXPECT_FALSE(form->Widget()->close()) << "close request " << i;
      EXPECT_TRUE(form->Widget()->isVisible()) << "close request " << i;
      ASSERT_EQ(messages.Messages().size(), static_cast<size_t>(i));
      EXPECT_EQ(messages.Messages().back().kind, MessageKind::Error);
      EXPECT_EQ(messages.Messages().back().text, error);
    }
  }
};

TEST_F(UnwritableSettings, DirectoryGoneAfterTheWindowWasCreated) {
  Start();
  fs::remove_all(Directory());
  ExpectEveryCloseRefused(2);
  EXPECT_FALSE(fs::exists(Directory())) << "the save must not make the directory";
}

TEST_F(UnwritableSettings, PathTakenByADirectory) {
  fs::create_directory(SettingsPath());
  std::ofstream(SettingsPath() + "/inside") << "kept";
  Start();
  EXPECT_EQ(form->Width(), 515) << "an unreadable file gives the defaults";
  ExpectEveryCloseRefused(2);
  ASSERT_TRUE(fs::is_directory(SettingsPath()));
  std::ifstream inside(SettingsPath() + "/inside");
  std::string text;
  inside >> text;
  EXPECT_EQ(text, "kept");
}

// Root writes anywhere, so a limit on the size of files that this process
// may write stands in for a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }

 private:
  rlimit previous_{};
  void (*previous_signal_)(int);
};

TEST_F(UnwritableSettings, DiskFullKeepsTheOldFileWholeAndTheNextRequestSavesAgain) {
  const std::string old = "[Dimensions]\nWidth=640\nHeight=480\n[Other]\nkey=value\n";
  WriteSettings(old);
  Start();
  form->chbx1->SetChecked(true);
  {
    FileSizeLimit limit(8);
    ExpectEveryCloseRefused(2);
  }
  EXPECT_EQ(ReadSettings(), old);
  for (const auto& entry : fs::directory_iterator(Directory())) {
    EXPECT_EQ(entry.path().filename(), "Brisko.ini") << "a failed write leaves nothing behind";
  }

  EXPECT_TRUE(RequestClose());
  const auto lines = NonBlankLines(ReadSettings());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Echo=1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "key=value"), lines.end());
}

}  // namespace
