// The serial component on Windows against COM ports that Wine maps onto
// pseudo-terminals, with the far end a second COM port behind the relay
// (com_relay.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "app/disconnect_notice.h"
#include "platform/serial/device.h"
#include "platform/serial/va_comm.h"
#include "platform/serial/win32/win_handle.h"
#include "tests/serial/fake_gui_thread.h"
#include "tests/serial/win32/far_end.h"
#include "tests/support/wait.h"

namespace lunesk {

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The message of the EVaCommError that `action` raises, or "" if none.
template <typename Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const EVaCommError& error) {
    return error.what();
  }
  return "";
}

// Every byte value, over and over: a reordered, lost or doubled byte shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
  return bytes;
}

std::string PortName(unsigned n) { return "COM" + std::to_string(n); }

class ComPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(ports.device, 0u) << "run this through com_relay, which gives the ports";
    ASSERT_TRUE(remote.Open());
    comm.SetPortNum(ports.device);
    comm.DisconnectNotice = DisconnectedNotice;  // the program's own words
    comm.OnRxChar = [this](TObject*, int count) {
      EXPECT_GT(count, 0);
      received += comm.ReadText();
    };
    // The relay plugs the device in as soon as it sees the far end open.
    ASSERT_TRUE(Eventually([&] { return TryOpen(); })) << last_error;
  }

  bool TryOpen() {
    last_error = ErrorOf([&] { comm.Open(); });
    return last_error.empty();
  }

  // Runs the GUI thread until `count` bytes have been handed to OnRxChar.
  bool ReceiveUntil(size_t count) {
    return gui.RunUntil([&] { return received.size() >= count; });
  }

  RelayPorts ports = PortsFromRelay();
  FarEnd remote{ports.remote};
  FakeGuiThread gui;
  TVaComm comm{&gui};
  std::string received;
  std::string last_error;
};

TEST_F(ComPortTest, OpensClosesAndOpensAgain) {
  EXPECT_TRUE(comm.Active());
  const auto start = Clock::now();
  comm.Close();
  std::cout << "close took " << MsSince(start) << " ms\n";
  EXPECT_FALSE(comm.Active());
  EXPECT_FALSE(comm.WriteChar('x'));
  EXPECT_EQ(comm.ReadText(), "");
  EXPECT_TRUE(TryOpen()) << last_error;
  EXPECT_EQ(ErrorOf([&] { comm.Open(); }), "Can't perform this operation while port is open");
}

TEST(ComPort, PortWithoutDeviceIsNotFound) {
  FakeGuiThread gui;
  TVaComm comm{&gui};
  for (unsigned n : {0u, 49u}) {
    comm.SetPortNum(n);
    EXPECT_EQ(ErrorOf([&] { comm.Open(); }), "Specified device not found (" + PortName(n) + ").");
    EXPECT_FALSE(comm.Active());
  }
}

// A board printing one character at a time at 115200 never leaves the line
// quiet for long. What it sent is shown as it goes, not held back until it
// pauses: reading a port is slower than that under some systems, and a
// reader that read on while anything waited would never announce.
TEST_F(ComPortTest, ALineThatNeverGoesQuietIsShownAsItGoes) {
  constexpr auto kByteTime = std::chrono::microseconds(87);
  constexpr auto kStream = std::chrono::milliseconds(2000);
  std::atomic<bool> sending = true;
  std::string sent;
  std::thread board([&] {
    const auto start = Clock::now();
    for (auto next = start; next - start < kStream; next += kByteTime) {
      while (Clock::now() < next) {
      }
      const std::string one(1, static_cast<char>('a' + sent.size() % 26));
      remote.Send(one);
      sent += one;
    }
    sending = false;
  });
  Clock::duration longest_gap{};
  auto last = Clock::now();
  size_t seen = 0;
  while (sending) {
    gui.RunUntil([&] { return received.size() > seen || !sending; }, std::chrono::milliseconds(5000));
    if (!sending) break;
    longest_gap = std::max(longest_gap, Clock::now() - last);
    last = Clock::now();
    seen = received.size();
  }
  board.join();
  ASSERT_TRUE(ReceiveUntil(sent.size()));
  EXPECT_EQ(received, sent);
  const auto gap_ms = std::chrono::duration_cast<std::chrono::milliseconds>(longest_gap).count();
  std::cout << sent.size() << " bytes one at a time; longest wait between two showings " << gap_ms << " ms\n";
  EXPECT_LT(gap_ms, 500) << "the stream was held back";
}

TEST_F(ComPortTest, BytesLeaveInOrder) {
  // More than the output queue holds: WriteChar waits for room.
  const std::string sent = Pattern(size_t{3} * comm.Buffers().WriteSize);
  for (char c : sent) ASSERT_TRUE(comm.WriteChar(static_cast<unsigned char>(c)));
  EXPECT_EQ(remote.Receive(sent.size()), sent);
}

// Wine hands the settings to the pseudo-terminal, which runs every line at
// 8 data bits and takes only the standard rates; the component reads the
// line back and refuses what did not take.
TEST_F(ComPortTest, LineSettingsRefusedOrTaken) {
  struct Case {
    const char* name;
    int rate;
    TVaDatabits databits;
    TVaStopbits stopbits;
    bool taken;
  };
  const Case cases[] = {
      {"115200 8N1", 115200, db8, sb1, true},
      {"9600 8N2", 9600, db8, sb2, true},
      {"7 data bits, which the line does not keep", 9600, db7, sb1, false},
      {"a rate Wine cannot set", 14400, db8, sb1, false},
      {"1.5 stop bits with 8 data bits", 9600, db8, sb15, false},
      {"4 data bits", 9600, db4, sb1, false},
  };
  comm.Close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    comm.SetUserBaudrate(c.rate);
    comm.SetDatabits(c.databits);
    comm.SetStopbits(c.stopbits);
    const std::string error = ErrorOf([&] { comm.Open(); });
    if (c.taken) {
      EXPECT_EQ(error, "");
      comm.Close();
    } else {
      EXPECT_EQ(error.rfind("Error writing dcb (87), ", 0), 0u) << error;
    }
    EXPECT_FALSE(comm.Active());
  }
}

TEST_F(ComPortTest, DeviceThatGoesAwayIsReportedOnceAndTakenBack) {
  const std::string port = PortName(ports.device);
  const auto start = Clock::now();
  remote.Close();  // the relay unplugs the device
  ASSERT_TRUE(gui.RunUntil([&] { return !gui.errors.empty(); }));
  std::cout << "loss reported " << MsSince(start) << " ms after the unplugging\n";
  // The port's name is the device's own name here: no path follows it.
  EXPECT_EQ(gui.errors[0].substr(0, gui.errors[0].find('\n')), port + " was disconnected.");
  EXPECT_TRUE(comm.Active());
  EXPECT_TRUE(Eventually([&] { return !comm.WriteChar('x'); }));

  ASSERT_TRUE(remote.Open());  // plugged in again
  const auto back = Clock::now();
  ASSERT_TRUE(Eventually([&] { return comm.WriteChar('y'); }, std::chrono::milliseconds(10000)));
  std::cout << "writes flowed again " << MsSince(back) << " ms after the plugging in\n";
  EXPECT_EQ(remote.Receive(1).back(), 'y');
  remote.Send("back");
  ASSERT_TRUE(ReceiveUntil(4));
  EXPECT_EQ(received, "back");
  gui.RunPending();
  EXPECT_EQ(gui.errors.size(), 1u);
}

// A wait that fails (here one of the handles it waits on is no longer
// valid) can tell of neither input nor the stop any more. It means the
// device is gone, as on every platform, so that the event thread reports
// the loss and looks for the device again; a stop would end it unheard.
TEST_F(ComPortTest, AWaitThatFailsFindsTheDeviceGone) {
  comm.Close();
  const std::string port = PortName(ports.device);
  for (const bool input : {false, true}) {
    SCOPED_TRACE(input ? "watching input" : "not watching input");
    const DeviceHandle device = OpenDevice("\\\\.\\" + port, port);
    SetUpDevice(device, DeviceSetup{});
    {
      PortSignals signals;
      DeviceReader reader(device, signals);
      // Nothing makes a handle between this and the signals' own close, so
      // that second close meets no handle of anyone else's.
      ASSERT_TRUE(CloseHandle(AsHandle(signals.WakeHandle())));
      EXPECT_EQ(reader.Wait(input, std::chrono::milliseconds(200)), Waited::Gone);
      EXPECT_EQ(reader.Wait(input, std::chrono::milliseconds(200)), Waited::Gone) << "and again";
    }
    CloseDevice(device);
  }
}

// A loose cable: unplugged and plugged in again while the first box is
// still open. No second box; after the first is dismissed, the next unplug
// shows one again.
TEST_F(ComPortTest, UnplugsWhileTheBoxIsOpenShowNoSecondBox) {
  gui.while_shown = [&](const std::string&) {
    if (gui.errors.size() != 1) return;
    ASSERT_TRUE(remote.Open());
    ASSERT_TRUE(Eventually([&] { return comm.WriteChar('y'); }, std::chrono::milliseconds(10000)));
    remote.Close();
    ASSERT_TRUE(Eventually([&] { return !comm.WriteChar('x'); }));
    ASSERT_TRUE(remote.Open());
    // Handed over after the second unplug's report, so once these bytes
    // came that report has been handled.
    ASSERT_TRUE(Eventually([&] { return comm.WriteChar('y'); }, std::chrono::milliseconds(10000)));
    remote.Send("back");
    ASSERT_TRUE(ReceiveUntil(4));
    EXPECT_EQ(gui.errors.size(), 1u);
  };
  remote.Close();
  ASSERT_TRUE(gui.RunUntil([&] { return received == "back"; }, std::chrono::milliseconds(30000)));
  EXPECT_EQ(gui.errors.size(), 1u);

  remote.Close();
  ASSERT_TRUE(gui.RunUntil([&] { return gui.errors.size() == 2; }));
  // Named as at the first time, though the port was opened anew since.
  EXPECT_EQ(gui.errors[1].substr(0, gui.errors[1].find('\n')), PortName(ports.device) + " was disconnected.");
}

TEST_F(ComPortTest, ClosesWhileBytesFlowBothWays) {
  std::atomic<bool> sending{true};
  std::thread sender([&] {
    const std::string packet = Pattern(64);
    // Bounded: once the port is closed no one reads, and the line fills.
    for (int i = 0; i < 4096 && sending; ++i) remote.Send(packet);
  });
  for (int i = 0; i < 500; ++i) comm.WriteChar('z');
  gui.RunUntil([&] { return received.size() >= 4096; });
  const auto start = Clock::now();
  comm.Close();
  std::cout << "close while flowing took " << MsSince(start) << " ms\n";
  sending = false;
  sender.join();
  EXPECT_FALSE(comm.Active());
  EXPECT_GE(received.size(), 4096u);
  gui.RunPending();  // announcements still queued do nothing now
  EXPECT_TRUE(gui.errors.empty());
}

}  // namespace

}  // namespace lunesk
