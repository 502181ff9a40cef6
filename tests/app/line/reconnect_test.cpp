// A device that went away coming back while the user types and unticks
// "Connected". Taking it back opens it and looks for other programs that
// hold it, which can take long (a busy /proc) or never end (a lock file that
// is a FIFO): the window answers its keys and its untick meanwhile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "tests/app/line/line_window.h"
#include "tests/support/eventually.h"
#include "tests/support/process_figures.h"
#include "tests/support/scratch_root.h"
#include "tests/support/slow_holder_scan.h"
#include "tests/support/surroundings_at.h"

namespace lunesk {

namespace {

using Clock = std::chrono::steady_clock;

// A key press or an untick that waits on nothing takes a few milliseconds
// (the untick adds its pause of 300 ms); one that waits for the look at the
// device's holders takes the rest of it (SlowHolderScan::kLongest).
constexpr std::chrono::milliseconds kAnswersAtOnce{2000};

std::chrono::milliseconds Took(const std::function<void()>& action) {
  const Clock::time_point start = Clock::now();
  action();
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// A lock file that is a FIFO, as anyone may leave in /run/lock: whoever opens
// it to read waits for a writer. The writer comes when the test says, or
// once SlowHolderScan::kLongest has passed, so that a test whose GUI thread
// waits on the reader fails rather than hangs.
class FifoLock {
 public:
  explicit FifoLock(std::string path) : path_(std::move(path)) {
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    made_ = mkfifo(path_.c_str(), 0666) == 0;
    writer_ = std::thread([this] { LetReaderOnWhenTold(); });
  }
  ~FifoLock() {
    LetReaderOn();
    writer_.join();
  }
  FifoLock(const FifoLock&) = delete;
  FifoLock& operator=(const FifoLock&) = delete;

  bool Made() const { return made_; }
  // A reader that waits (or comes within a second) goes on, and reads nothing.
  void LetReaderOn() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      told_ = true;
    }
    changed_.notify_all();
  }

 private:
  void LetReaderOnWhenTold() {
    {
      std::unique_lock<std::mutex> hold(lock_);
      changed_.wait_for(hold, SlowHolderScan::kLongest, [&] { return told_; });
    }
    // Opening the write end fails while no one waits to read.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < end) {
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string path_;
  bool made_ = false;
  std::mutex lock_;
  std::condition_variable changed_;
  bool told_ = false;
  std::thread writer_;
};

class ReconnectTest : public LineWindow {
 protected:
  // The far end goes, as an unplugged adapter does: the window says so.
  void Unplug() {
    const size_t shown = messages.Messages().size();
    pty.CloseMaster();
    ASSERT_EVENTUALLY(messages.Messages().size() > shown);
  }

  // The link leads to the adapter plugged in again, and the port opens it.
  void Replug(const PtyPort& device) {
    home.LinkCom(2, device.SlavePath());
    ASSERT_EVENTUALLY(DescriptorsOnDeviceOf(device.Slave()) == 2);  // the test's own and the port's
  }

  // Types "k"; true when it reached the far end of `device`.
  static bool KeyArrives(const PtyPort& device) {
    Type(Qt::Key_K, Qt::NoModifier, "k");
    return device.Read(1, 50) == "k";
  }

  void ExpectKeysAnsweredAtOnce(const char* keys) {
    for (const char* key = keys; *key; ++key) {
      SCOPED_TRACE(*key);
      EXPECT_LT(Took([&] { Type(Qt::Key_A + (*key - 'a'), Qt::NoModifier, QString(QChar(*key))); }), kAnswersAtOnce);
    }
  }
};

// The look at the holders takes long: keys typed meanwhile are answered at
// once (dropped, as on a port whose device is away), and once the device is
// back they go out again.
TEST_F(ReconnectTest, KeysTypedWhileTheDeviceIsTakenBackAreAnsweredAtOnce) {
  Connect();
  ASSERT_NO_FATAL_FAILURE(Unplug());
  PtyPort replugged;
  SlowHolderScan scan(replugged.SlavePath());
  ASSERT_NO_FATAL_FAILURE(Replug(replugged));
  ASSERT_EVENTUALLY(scan.Stalled());

  ExpectKeysAnsweredAtOnce("abc");
  EXPECT_TRUE(scan.Stalled()) << "the keys came while the look went on";

  scan.Release();
  // Keys go out from the moment the device is taken into use.
  EXPECT_EVENTUALLY(KeyArrives(replugged));
  Type(Qt::Key_O, Qt::NoModifier, "o");
  Type(Qt::Key_K, Qt::NoModifier, "k");
  EXPECT_EQ(replugged.Read(2), "ok");
  EXPECT_TRUE(form->chbx3->Checked());
  EXPECT_EQ(messages.Messages().size(), 1u) << "the one report of the unplugging";
}

// A lock file that is a FIFO stops the look at the holders in its open for
// as long as no one writes to it: keys typed meanwhile and the untick of
// "Connected" are answered all the same, and the device the reopen holds is
// let go once the look returns.
TEST_F(ReconnectTest, ALockFileThatIsAFifoHoldsUpNeitherKeysNorTheUntick) {
  ScratchRoot root;
  root.SeeTheMachine();
  SurroundingsAt seen(root.Path());
  Connect();
  ASSERT_NO_FATAL_FAILURE(Unplug());
  PtyPort replugged;
  std::string name = replugged.SlavePath().substr(5);  // pts/N
  name[3] = '_';
  FifoLock fifo(root.Path() + "/run/lock/LCK.." + name);
  ASSERT_TRUE(fifo.Made());
  ASSERT_NO_FATAL_FAILURE(Replug(replugged));

  ExpectKeysAnsweredAtOnce("abc");
  EXPECT_LT(Took([&] { QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton); }), kAnswersAtOnce);
  EXPECT_FALSE(form->chbx3->Checked());
  EXPECT_FALSE(form->VaComm1->Active());

  fifo.LetReaderOn();
  EXPECT_EVENTUALLY(DescriptorsOnDeviceOf(replugged.Slave()) == 1);  // the test's own alone
}

}  // namespace

}  // namespace lunesk
