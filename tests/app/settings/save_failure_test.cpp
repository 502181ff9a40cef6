// A settings file that cannot be written: every close request shows the
// write error for the file's path and asks whether to close without the
// settings; No leaves the window open, and what was there before stays as
// it was. Permission cases close the window as an ordinary user, since root
// may write anything.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "tests/app/settings/settings_run.h"
#include "tests/support/ordinary_user.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

class UnwritableSettings : public SettingsRun {
 protected:
  // Tries to close the window as the close box does, `times` times over,
  // answering No to closing without the settings.
  void ExpectEveryCloseRefused(int times, const std::string& path) {
    for (int i = 1; i <= times; ++i) {
      SCOPED_TRACE("close request " + std::to_string(i));
      EXPECT_FALSE(form->Widget()->close());
      EXPECT_TRUE(form->Widget()->isVisible());
      ExpectErrorThenQuestion(path);
    }
  }
  void ExpectEveryCloseRefused(int times) { ExpectEveryCloseRefused(times, SettingsPath()); }

  // The last close request showed the write error, then asked.
  void ExpectErrorThenQuestion(const std::string& path) {
    const auto& shown = messages.Messages();
    ASSERT_GE(shown.size(), 2u);
    ASSERT_EQ(shown.size() % 2, 0u) << "every request shows two boxes";
    const ShownMessage& error = shown[shown.size() - 2];
    const ShownMessage& question = shown.back();
    EXPECT_EQ(error.kind, MessageKind::Error);
    EXPECT_EQ(error.text, "Unable to write to " + path + ".");
    EXPECT_EQ(question.kind, MessageKind::Question);
    EXPECT_EQ(question.caption, "Lunesk");
    EXPECT_EQ(question.text, "Close without saving the settings?");
  }
};

// Started from the root folder, which an ordinary user may not write: the
// path has one separator, No keeps the window and the next request asks
// again, and Yes closes it, so the program can always be ended.
TEST_F(UnwritableSettings, RootFolderAnsweredNoThenYes) {
  if (fs::exists(fs::symlink_status("/Brisko.ini"))) GTEST_SKIP() << "/Brisko.ini is there already";
  fs::current_path("/");
  Start();
  ActingAsOrdinaryUser user;
  ASSERT_TRUE(user.ok());
  if (::faccessat(AT_FDCWD, "/", W_OK, AT_EACCESS) == 0) GTEST_SKIP() << "this user may write the root folder";
  ExpectEveryCloseRefused(2, "/Brisko.ini");

  messages.answer_yes = true;
  EXPECT_TRUE(form->Widget()->close());
  EXPECT_FALSE(form->Widget()->isVisible());
  ASSERT_EQ(messages.Messages().size(), 6u);
  ExpectErrorThenQuestion("/Brisko.ini");
  EXPECT_FALSE(fs::exists(fs::symlink_status("/Brisko.ini")));
}

// Yes after any failed save closes the window and leaves the file alone.
TEST_F(UnwritableSettings, PathTakenByADirectoryAnsweredYes) {
  fs::create_directory(SettingsPath());
  Start();
  messages.answer_yes = true;
  EXPECT_TRUE(form->Widget()->close());
  EXPECT_FALSE(form->Widget()->isVisible());
  ASSERT_EQ(messages.Messages().size(), 2u);
  ExpectErrorThenQuestion(SettingsPath());
  EXPECT_TRUE(fs::is_directory(SettingsPath()));
}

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

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(UnwritableSettings, ReadOnlyFileInAWritableFolder) {
  const std::string old = "[Dimensions]\nWidth=640\n";
  WriteSettings(old);
  GiveToOrdinaryUser(Directory());
  GiveToOrdinaryUser(SettingsPath());
  ::chmod(SettingsPath().c_str(), 0444);
  Start();
  EXPECT_EQ(form->Width(), 640);
  {
    ActingAsOrdinaryUser user;
    ASSERT_TRUE(user.ok());
    ExpectEveryCloseRefused(2);
  }
  EXPECT_EQ(ReadSettings(), old);
  EXPECT_EQ(ModeOf(SettingsPath()), 0444);
}

TEST_F(SettingsRun, WritableFileInAReadOnlyFolderIsSaved) {
  WriteSettings("[Dimensions]\nWidth=640\n");
  GiveToOrdinaryUser(Directory());
  GiveToOrdinaryUser(SettingsPath());
  ::chmod(Directory().c_str(), 0555);
  Start();
  form->chbx1->SetChecked(true);
  bool closed = false;
  {
    ActingAsOrdinaryUser user;
    ASSERT_TRUE(user.ok());
    closed = RequestClose();
  }
  ::chmod(Directory().c_str(), 0700);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(messages.Messages().empty());
  const auto lines = NonBlankLines(ReadSettings());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Width=640"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Echo=1"), lines.end());
}

// Should opening the settings file wait for a writer, this lets it go on
// after a while and marks the test failed, so that it ends instead of hanging.
class FifoRescue {
 public:
  explicit FifoRescue(std::string path) : path_(std::move(path)), thread_([this] { Watch(); }) {}
  ~FifoRescue() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  bool Rescued() const { return rescued_; }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::seconds(15), [this] { return done_; })) return;
    rescued_ = true;
    // A writer that comes and goes gives a waiting reader its end of file;
    // with the FIFO gone no later open waits.
    int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    ::unlink(path_.c_str());
    if (writer >= 0) ::close(writer);
  }

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> rescued_{false};
  std::thread thread_;
};

TEST_F(UnwritableSettings, FifoGivesTheDefaultsAndIsNeverWritten) {
  ASSERT_EQ(::mkfifo(SettingsPath().c_str(), 0644), 0);
  {
    FifoRescue rescue(SettingsPath());
    Start();
    ASSERT_FALSE(rescue.Rescued()) << "loading the settings waited on the FIFO";
  }
  EXPECT_EQ(form->Width(), 515);
  EXPECT_EQ(form->Height(), 420);
  ExpectEveryCloseRefused(2);
  struct stat st {};
  ASSERT_EQ(::lstat(SettingsPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace

}  // namespace lunesk
