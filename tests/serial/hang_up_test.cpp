// A device that goes away while open, as an unplugged adapter does: here
// the far end of the pseudo-terminal closes, and the slave reports hang-up
// for as long as anyone polls it. Plugging in again is a new pseudo-terminal
// that the port's link (or the device node it names) leads to.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/serial/device.h"
#include "tests/serial/port_fixture.h"
#include "tests/support/holding_child.h"
#include "tests/support/process_figures.h"
#include "tests/support/slow_holder_scan.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

std::string Resolved(const std::string& path) { return fs::canonical(path).string(); }

// The device an open descriptor is on, as /proc names it; "" for none.
std::string DeviceOf(int fd) {
  std::error_code ec;
  const fs::path device = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return ec ? "" : device.string();
}

class HangUpTest : public PortTest {
 protected:
  void CollectInput() {
    comm.OnRxChar = [this](TObject*, int) { received += comm.ReadText(); };
  }

  // Closes the far end and waits for the report and for the device to be let go.
  void Unplug(PtyPort& device) {
    const size_t reports = gui.errors.size();
    device.CloseMaster();
    ASSERT_TRUE(gui.RunUntil([&] { return gui.errors.size() > reports; })) << "no report of the hang-up";
    ASSERT_TRUE(Eventually([&] { return DescriptorsOnDeviceOf(device.Slave()) == 1; }));  // the test's own
  }

  // Waits until the component has the device open again.
  static bool TakenBack(PtyPort& device) {
    return Eventually([&] { return DescriptorsOnDeviceOf(device.Slave()) == 2; });
  }

  bool Receives(PtyPort& device, const std::string& bytes) {
    received.clear();
    device.Write(bytes);
    return gui.RunUntil([&] { return received == bytes; });
  }

  std::string received;
};

TEST_F(HangUpTest, ReportsOnceAndDropsWritesLikeAClosedPort) {
  comm.Buffers().WriteSize = 16;
  comm.Buffers().WriteTimeout = 100;
  CollectInput();
  comm.Open();
  ASSERT_TRUE(Receives(pty, "before"));
  const std::string device = Resolved(pty.SlavePath());  // the node goes with the far end
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));
  ASSERT_EQ(gui.errors.size(), 1u);
  // The first line as it always read; what happens next follows beneath.
  EXPECT_EQ(gui.errors[0].substr(0, gui.errors[0].find('\n')), "COM2 (" + device + ") was disconnected.");

  // Far more keys than the output queue holds: each is dropped at once, and
  // the queue never reports itself full.
  EXPECT_TRUE(comm.Active());
  for (int i = 0; i < 2000; ++i) {
    bool accepted = true;
    ASSERT_EQ(ErrorOf([&] { accepted = comm.WriteChar('w'); }), "") << "key " << i;
    ASSERT_FALSE(accepted) << "key " << i;
  }
  EXPECT_EQ(comm.ReadText(), "");
  gui.RunUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(gui.errors.size(), 1u);

  comm.Close();
  EXPECT_FALSE(comm.Active());
}

// Pulled out mid-stream, right after the GUI thread showed the last bytes
// and while the event thread looks at the device between frames: its next
// look meets the hang-up, and it reports it once. (A pseudo-terminal
// drops what its far end wrote and no one read yet, so the bytes are
// shown before the pull.)
TEST_F(HangUpTest, PulledOutMidStreamIsReportedOnceAfterAllThatCame) {
  CollectInput();
  comm.Open();
  std::string sent;
  for (int i = 0; i < 100; ++i) {
    const std::string packet(16, static_cast<char>('a' + i % 26));
    pty.Write(packet);
    sent += packet;
    gui.RunUntil([] { return false; }, std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(gui.RunUntil([&] { return received.size() >= sent.size(); }));
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));
  gui.RunUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(gui.errors.size(), 1u);
}

// The adapter comes back as another device, and the port's link is
// re-pointed to it: input and output flow again with the same settings,
// and nothing more is shown. Gone again, the report names the device the
// link led to at the reopen, not the one it led to when the port opened.
TEST_F(HangUpTest, ReopensWhenTheLinkLeadsToTheDeviceAgain) {
  comm.SetUserBaudrate(57600);
  CollectInput();
  comm.Open();
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));

  PtyPort replugged;
  links.LinkCom(2, replugged.SlavePath());
  ASSERT_TRUE(TakenBack(replugged));
  EXPECT_TRUE(Receives(replugged, "back again")) << "received \"" << received << "\"";
  EXPECT_EQ(replugged.SlaveLineRate(), 57600);
  EXPECT_TRUE(comm.WriteChar('k'));
  EXPECT_EQ(replugged.Read(1), "k");
  EXPECT_EQ(gui.errors.size(), 1u);

  // Gone a second time: reported again, naming that device, and back again.
  const std::string device = Resolved(replugged.SlavePath());
  ASSERT_NO_FATAL_FAILURE(Unplug(replugged));
  ASSERT_EQ(gui.errors.size(), 2u);
  EXPECT_EQ(gui.errors[1].substr(0, gui.errors[1].find('\n')), "COM2 (" + device + ") was disconnected.");
  PtyPort third;
  links.LinkCom(2, third.SlavePath());
  ASSERT_TRUE(TakenBack(third));
  EXPECT_TRUE(Receives(third, "third"));
}

// A reopen looks where the port's link leads, then opens what it found; here
// the adapter is plugged in again in between, and the link re-pointed. What
// opens is what the look saw (or nothing, when that has gone), never the new
// device under the old one's name, which its going would later be reported
// by; the next look finds the new one.
TEST(ReplugDuringTheLook, WhatOpensIsWhatTheLookSaw) {
  struct Case {
    const char* name;
    bool gone;  // the device the link led to has gone by the look
  };
  const Case cases[] = {{"the device before has gone", true}, {"the device before is still there", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchConfigHome links;
    PtyPort before, replugged;
    links.LinkCom(2, before.SlavePath());
    DeviceSetup setup;
    setup.port_name = "COM2";
    ASSERT_TRUE(LocatePort(setup));  // as the port opened
    if (c.gone) before.CloseMaster();

    const std::optional<std::string> path = RelocatePort(setup);
    ASSERT_TRUE(path);
    links.LinkCom(2, replugged.SlavePath());
    EXPECT_EQ(setup.shown_path, before.SlavePath());
    DeviceHandle device = kNoDevice;
    CommFaultKind fault = CommFaultKind::Other;
    try {
      device = OpenDevice(*path, setup.port_name);
    } catch (const EVaCommError& error) {
      fault = error.Fault().kind;
    }
    if (c.gone) {
      EXPECT_EQ(device, kNoDevice) << "opened " << DeviceOf(static_cast<int>(device)) << " as " << setup.shown_path;
      EXPECT_EQ(fault, CommFaultKind::NoDevice);
    } else {
      EXPECT_EQ(DeviceOf(static_cast<int>(device)), DeviceOf(before.Slave()));
    }
    CloseDevice(device);

    const std::optional<std::string> again = RelocatePort(setup);
    ASSERT_TRUE(again);
    EXPECT_EQ(setup.shown_path, replugged.SlavePath());
    device = OpenDevice(*again, setup.port_name);
    EXPECT_EQ(DeviceOf(static_cast<int>(device)), DeviceOf(replugged.Slave()));
    CloseDevice(device);
  }
}

// The link stays; the device node it names disappears and appears again
// (here a link of its own in a device folder, leading to a pseudo-terminal).
TEST_F(HangUpTest, ReopensWhenTheDeviceNodeReappears) {
  const std::string devices = links.Path() + "/dev";
  const std::string node = devices + "/ttyUSB0";
  fs::create_directory(devices);
  fs::create_symlink(pty.SlavePath(), node);
  fs::remove(links.Path() + "/lunesk/ports/com2");
  links.LinkCom(2, node);
  CollectInput();
  comm.Open();
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));
  fs::remove(node);

  PtyPort replugged;
  fs::create_symlink(replugged.SlavePath(), node);
  ASSERT_TRUE(TakenBack(replugged));
  EXPECT_TRUE(Receives(replugged, "node is back")) << "received \"" << received << "\"";
  EXPECT_EQ(gui.errors.size(), 1u);
}

// Waits until someone opens and closes `path` again, as the component does
// when it tries the device and lets it go.
bool TriedAndLetGo(int watch) {
  pollfd ready{watch, POLLIN, 0};
  char events[4096];
  return poll(&ready, 1, 10000) > 0 && read(watch, events, sizeof events) > 0;
}

// The device comes back, but another program has it for a while (a modem
// manager probing a new adapter): the port is not shared, and it is taken
// back once that program lets go, though no folder changes then.
TEST_F(HangUpTest, ReopensOnceAnotherProgramLetsGoOfTheDevice) {
  CollectInput();
  comm.Open();
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));

  PtyPort replugged;
  HoldingChild prober(replugged.SlavePath(), HoldingChild::Opens);
  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(inotify_add_watch(watch, replugged.SlavePath().c_str(), IN_CLOSE), 0);
  links.LinkCom(2, replugged.SlavePath());
  EXPECT_TRUE(TriedAndLetGo(watch)) << "the device was not tried";
  close(watch);
  // Refused while held: between its tries, once a second, the component
  // keeps nothing open, and the test's own descriptor is the only one.
  EXPECT_TRUE(Eventually([&] { return DescriptorsOnDeviceOf(replugged.Slave()) == 1; }));

  prober.Stop();
  ASSERT_TRUE(TakenBack(replugged));
  EXPECT_TRUE(Receives(replugged, "free again")) << "received \"" << received << "\"";
  EXPECT_EQ(gui.errors.size(), 1u);
}

// Waiting for the device costs no CPU: the component's threads sleep
// without waking while nothing changes. Printed, with a loose bound that a
// thread checking in a loop would far exceed. The device is named through
// a folder of the test's own, so that pseudo-terminals that other tests
// open and close meanwhile change nothing that is watched.
TEST_F(HangUpTest, WaitingForTheDeviceDoesNotWake) {
  const std::string devices = links.Path() + "/dev";
  fs::create_directory(devices);
  fs::create_symlink(pty.SlavePath(), devices + "/ttyUSB0");
  fs::remove(links.Path() + "/lunesk/ports/com2");
  links.LinkCom(2, devices + "/ttyUSB0");
  comm.Open();
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));
  const long switchesBefore = OtherThreadsSwitches();
  const double cpuBefore = CpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long wakeUps = OtherThreadsSwitches() - switchesBefore;
  const double cpu = CpuSeconds() - cpuBefore;
  std::printf("while waiting for the device, over 1 s: %ld wake-ups, %.6f s CPU\n", wakeUps, cpu);
  EXPECT_LE(wakeUps, 5);
  EXPECT_TRUE(comm.Active());
}

// Closing while the device is away ends the watch: no thread and no
// descriptor is left.
TEST_F(HangUpTest, ClosingWhileAwayLeavesNothingBehind) {
  const int threads = ThreadCount();
  const int descriptors = OpenDescriptorCount();
  comm.Open();
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));
  comm.Close();
  EXPECT_FALSE(comm.Active());
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(OpenDescriptorCount(), descriptors - 1);  // less the far end, closed by the unplug
}

// The line changes while the device is being taken back, opened with the
// line as it was: the device runs the new line from its return on.
TEST_F(HangUpTest, ALineChangedWhileTheDeviceIsTakenBackIsTheOneItRuns) {
  CollectInput();
  comm.Open();
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));
  PtyPort replugged;
  SlowHolderScan scan(replugged.SlavePath());
  links.LinkCom(2, replugged.SlavePath());
  ASSERT_TRUE(Eventually([&] { return scan.Stalled(); }));
  comm.SetUserBaudrate(57600);
  EXPECT_TRUE(scan.Stalled()) << "the change waited for the look at the holders";
  scan.Release();
  ASSERT_TRUE(Eventually([&] { return comm.WriteChar('k'); }));
  EXPECT_EQ(replugged.Read(1), "k");
  EXPECT_EQ(replugged.SlaveLineRate(), 57600);
}

// Closed while the device is being taken back: the close does not wait for
// the look at the device's holders, and the device the reopen opened is let
// go once the look returns; no thread is left.
TEST_F(HangUpTest, ClosingWhileTheDeviceIsTakenBackLeavesNothingBehind) {
  const int threads = ThreadCount();
  comm.Open();
  ASSERT_NO_FATAL_FAILURE(Unplug(pty));
  PtyPort replugged;
  SlowHolderScan scan(replugged.SlavePath());
  links.LinkCom(2, replugged.SlavePath());
  ASSERT_TRUE(Eventually([&] { return scan.Stalled(); }));
  comm.Close();
  EXPECT_FALSE(comm.Active());
  EXPECT_TRUE(scan.Stalled()) << "the close waited for the look at the holders";
  EXPECT_EQ(DescriptorsOnDeviceOf(replugged.Slave()), 2) << "the reopen's device is still being looked at";

  scan.Release();
  EXPECT_TRUE(Eventually([&] { return DescriptorsOnDeviceOf(replugged.Slave()) == 1; }));
  EXPECT_TRUE(Eventually([&] { return ThreadCount() == threads; }));
  gui.RunPending();
  EXPECT_EQ(gui.errors.size(), 1u) << "the one report of the unplugging";
}

}  // namespace

}  // namespace lunesk
