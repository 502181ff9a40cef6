// The component's pieces that need no device: port name lookup, the line
// rules, the read-back check, the output queue and the event thread's pace.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/serial/device_lookup.h"
#include "platform/serial/input_pacing.h"
#include "platform/serial/line_config.h"
#include "platform/serial/line_modes.h"
#include "platform/serial/output_queue.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

namespace {

TEST(DeviceLookup, PortNamesToPaths) {
  ScratchConfigHome links;
  const std::string folder = links.Path() + "/lunesk/ports";
  links.LinkCom(4, "/dev/null");
  links.LinkCom(5, links.Path() + "/dangling");
  struct Case {
    const char* name;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0"},           {"COM8", "/dev/ttyS7"},     {"com2", "/dev/ttyS1"},
      {"COM4", folder + "/com4"},       {"COM5", folder + "/com5"},  // the open finds out the link leads nowhere
      {"COM0", std::nullopt},           {"COM", std::nullopt},      {"COM-1", std::nullopt},
      {"COM1 ", std::nullopt},          {"LPT1", std::nullopt},     {"/dev/ttyS0", std::nullopt},
      {"COM99999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DevicePathFor(c.name), c.path);
  }
}

TEST(DeviceLookup, LinkFolderFollowsTheConfigHome) {
  ScratchConfigHome links;  // restores XDG_CONFIG_HOME afterwards
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/home/someone", 1);
  struct Case {
    const char* xdg;  // nullptr: unset
    std::string folder;
  };
  const Case cases[] = {
      {"/tmp/cfg", "/tmp/cfg/lunesk/ports"},
      {nullptr, "/home/someone/.config/lunesk/ports"},
      {"", "/home/someone/.config/lunesk/ports"},
      {"relative/cfg", "/home/someone/.config/lunesk/ports"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    if (c.xdg)
      setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PortLinkFolder(), c.folder);
  }
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(LineRules, DataAndStopBitCombinations) {
  struct Case {
    TVaDatabits databits;
    TVaStopbits stopbits;
    int rate;
    bool allowed;
  };
  const Case cases[] = {
      {db4, sb1, 9600, false},  {db5, sb1, 9600, true},     {db5, sb15, 9600, true},  {db5, sb2, 9600, false},
      {db6, sb15, 9600, false}, {db6, sb2, 9600, true},     {db7, sb15, 9600, false}, {db8, sb1, 9600, true},
      {db8, sb15, 9600, false}, {db8, sb2, 9600, true},     {db8, sb1, 1, true},      {db8, sb1, 0, false},
      {db8, sb1, -9600, false}, {db8, sb1, 12345678, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.databits << "/" << c.stopbits << "/" << c.rate);
    LineSettings line;
    line.databits = c.databits;
    line.stopbits = c.stopbits;
    line.rate = c.rate;
    EXPECT_EQ(CheckLineRules(line) == 0, c.allowed);
  }
}

// Rates as drivers report them after rounding to what their clock divides
// to: within 3 % a receiver reads the line correctly, beyond it not.
TEST(LineReadBack, RateRoundedByTheDriverWithinTheReceiverTolerance) {
  struct Case {
    int requested;
    int reported;
    bool accepted;
  };
  const Case cases[] = {
      {9600, 9600, true},
      {56000, 56603, true},  // a 3 MHz clock divided by 53
      {56000, 55944, true},
      {115200, 115384, true},  // divided by 26
      {74880, 75000, true},
      {14400, 14423, true},
      {9600, 9888, true},  // 3 % above
      {9600, 9312, true},  // 3 % below
      {9600, 9889, false},
      {9600, 9311, false},
      {115200, 111111, false},  // 3.5 % below
      {9600, 19200, false},
      {9600, 0, false},
      {3000000, 3090000, true},
      {3000000, 3090001, false},
      {2147483647, 2147483647, true},
      {2147483647, 2100000000, true},
      {100000, 2147483647, false},
  };
  termios line{};
  line.c_cflag = CS8 | CLOCAL | CREAD;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.requested << " reported as " << c.reported);
    EXPECT_EQ(LineRunsAsAsked(line, c.requested, line, c.reported), c.accepted);
  }
}

// Frame and modes allow no rounding: any bit the driver changed is refused,
// even at the exact rate.
TEST(LineReadBack, EveryModeBitMustMatch) {
  termios want{};
  want.c_cflag = CS8 | CLOCAL | CREAD;
  struct Case {
    const char* name;
    void (*alter)(termios&);
  };
  const Case cases[] = {
      {"7 data bits", [](termios& t) { t.c_cflag = (t.c_cflag & ~CSIZE) | CS7; }},
      {"2 stop bits", [](termios& t) { t.c_cflag |= CSTOPB; }},
      {"parity", [](termios& t) { t.c_cflag |= PARENB; }},
      {"hardware flow", [](termios& t) { t.c_cflag |= CRTSCTS; }},
      {"CR to LF", [](termios& t) { t.c_iflag |= ICRNL; }},
      {"XON/XOFF", [](termios& t) { t.c_iflag |= IXON; }},
      {"output processing", [](termios& t) { t.c_oflag |= OPOST; }},
      {"echo", [](termios& t) { t.c_lflag |= ECHO; }},
  };
  EXPECT_TRUE(LineRunsAsAsked(want, 56000, want, 56000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    termios got = want;
    c.alter(got);
    EXPECT_FALSE(LineRunsAsAsked(want, 56000, got, 56000));
  }
}

TEST(OutputQueue, KeepsOrderAcrossTheWrapAndRefusesWhenFull) {
  OutputQueue queue(4);
  for (unsigned char b : {1, 2, 3}) queue.Push(b);
  queue.Drop(2);
  for (unsigned char b : {4, 5, 6}) queue.Push(b);  // wraps around the end
  EXPECT_TRUE(queue.Full());
  queue.Push(7);  // no room: ignored
  EXPECT_EQ(queue.Front(10), (std::vector<unsigned char>{3, 4, 5, 6}));
  EXPECT_EQ(queue.Front(2), (std::vector<unsigned char>{3, 4}));
  queue.Drop(3);
  EXPECT_EQ(queue.Front(10), (std::vector<unsigned char>{6}));
  queue.Drop(5);
  EXPECT_TRUE(queue.Empty());
}

// Each look at the device: when it came after the last, what the reads
// found and how many bytes they took, and the pace expected after it.
struct Look {
  std::chrono::microseconds after;
  ReadResult read;
  std::uint64_t bytes;
  Pace expected;
};

TEST(InputPacing, AFloodLastsWhileItsRateDoesWhateverEachReadTakes) {
  using std::chrono::microseconds;
  constexpr auto F = ReadResult::Flood;
  constexpr auto T = ReadResult::Trickle;
  struct Case {
    const char* name;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"a reader keeping up with a flood takes a little at each look",
       {{microseconds(0), F, 4096, Pace::Flooding},
        {microseconds(300), T, 1024, Pace::Flooding},
        {microseconds(300), T, 700, Pace::Flooding},
        // A tick after the flood began: 3 KiB and more came within it.
        {microseconds(5000), T, 1500, Pace::Flooding},
        {microseconds(2000), T, 2000, Pace::Flooding},
        {microseconds(3100), T, 1500, Pace::Flooding}}},
      {"a flood that thins to a trickle goes back to ticking after a tick",
       {{microseconds(0), F, 4096, Pace::Flooding},
        {microseconds(2000), T, 100, Pace::Flooding},
        {microseconds(3100), T, 100, Pace::Ticking},
        {microseconds(5000), T, 100, Pace::Ticking}}},
      {"a 3 Mbaud stream read once a tick never floods",
       {{microseconds(0), T, 1500, Pace::Ticking},
        {microseconds(5000), T, 1500, Pace::Ticking},
        {microseconds(5000), T, 1500, Pace::Ticking}}},
      {"a full read floods at once, and nothing read means idle",
       {{microseconds(0), T, 10, Pace::Ticking},
        {microseconds(5000), F, 4096, Pace::Flooding},
        {microseconds(100), ReadResult::Nothing, 0, Pace::Idle},
        {microseconds(100), T, 3000, Pace::Ticking}}},
      {"a full queue or a lost device ends a flood",
       {{microseconds(0), F, 4096, Pace::Flooding},
        {microseconds(100), ReadResult::Full, 4096, Pace::Idle},
        {microseconds(100), F, 4096, Pace::Flooding},
        {microseconds(100), ReadResult::Gone, 0, Pace::Idle}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pacer pacer;
    Pacer::Clock::time_point now{};
    std::uint64_t received = 0;
    for (std::size_t i = 0; i < c.looks.size(); ++i) {
      const Look& look = c.looks[i];
      now += look.after;
      received += look.bytes;
      EXPECT_EQ(pacer.After(look.read, received, now), look.expected) << "look " << i;
    }
  }
}

}  // namespace

}  // namespace lunesk
