// The component's pieces that need no device: port name lookup, the line
// rules, the read-back check, the output queue and the event thread's pace.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/serial/device.h"
#include "platform/serial/input_pacing.h"
#include "platform/serial/line_rules.h"
#include "platform/serial/output_queue.h"
#include "platform/serial/posix/device_lookup.h"
#include "platform/serial/posix/line_modes.h"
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

// Each look at the device: when it came after the last, how many bytes it
// took and whether more were still coming; whether the look announces, how
// long until the next look (nullopt: none until input comes), and whether
// input ends the wait before it.
struct Look {
  std::chrono::microseconds after;
  std::size_t bytes;
  bool more;
  bool announces;
  std::optional<std::chrono::microseconds> next;
  bool watches;
};

TEST(InputPacing, FirstBytesAtOnceThenAboutOncePerFrameAndTheLastWhenTheLineGoesQuiet) {
  using std::chrono::microseconds;
  const microseconds frame = kFrameTime;
  const microseconds period = kAnnouncePeriod;
  struct Case {
    const char* name;
    int rate;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"a lone byte: announced at once, and the next look finds the line quiet",
       9600,
       {{microseconds(0), 1, false, true, period, false}, {period, 0, false, true, std::nullopt, true}}},
      {"a stream at 3 Mbaud: looked at every half buffer, announced once a frame",
       3'000'000,
       {{microseconds(0), 100, false, true, microseconds(6826), false},
        {microseconds(6826), 2048, false, false, microseconds(6826), false},
        {microseconds(6826), 2048, false, false, microseconds(6826), false},
        {microseconds(32000), 2048, false, true, microseconds(6826), false},  // 45 ms since the last announcement
        {microseconds(6826), 0, false, true, std::nullopt, true}}},
      {"a slow line is looked at once a frame at the most, sooner when bytes come faster",
       9600,
       {{microseconds(0), 10, false, true, period, false},  // a frame on, the announcement falls due: looked at then
        {period, 4096, false, true, period / 2, false},
        {period / 2, 512, false, false, period / 2, false}}},  // when the next announcement is due
      {"a flood is read on as it comes, every look announced, until a look finds the line quiet",
       115200,
       {{microseconds(0), 65536, true, true, frame, true},
        {microseconds(2000), 65536, true, true, frame, true},
        {microseconds(300), 4097, false, true, frame, true},  // more than the device holds came meanwhile
        {microseconds(400), 3000, false, true, frame, true},  // half a buffer in less than the shortest pause
        {microseconds(2000), 0, false, true, std::nullopt, true}}},
      {"a stream that turns into a flood and back is paced again",
       3'000'000,
       {{microseconds(0), 100, false, true, microseconds(6826), false},
        {microseconds(6826), 8192, false, true, microseconds(6826), true},
        {microseconds(1000), 65536, true, true, microseconds(6826), true},
        {microseconds(1000), 2048, false, false, microseconds(1000), false},
        {microseconds(1000), 1024, false, false, microseconds(2000), false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pacer pacer(c.rate);
    EXPECT_EQ(pacer.NextLook(), std::nullopt);
    EXPECT_TRUE(pacer.WatchesInput());
    Pacer::Clock::time_point now{};
    for (std::size_t i = 0; i < c.looks.size(); ++i) {
      const Look& look = c.looks[i];
      now += look.after;
      EXPECT_EQ(pacer.After(look.bytes, look.more, now), look.announces) << "look " << i;
      EXPECT_EQ(pacer.WatchesInput(), look.watches) << "look " << i;
      const std::optional<Pacer::Clock::time_point> next = pacer.NextLook();
      ASSERT_EQ(next.has_value(), look.next.has_value()) << "look " << i;
      if (next) {
        EXPECT_EQ(std::chrono::duration_cast<microseconds>(*next - now), *look.next) << "look " << i;
      }
    }
  }
}

TEST(PortName, OneReadingOfComN) {
  struct Case {
    const char* name;
    unsigned number;
  };
  const Case cases[] = {
      {"COM1", 1}, {"com2", 2},  {"Com10", 10}, {"COM256", 256}, {"COM007", 7},     {"COM0", 0},
      {"COM", 0},  {"COM-1", 0}, {"COM1 ", 0},  {"LPT1", 0},     {"/dev/ttyS0", 0}, {"COM99999999999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PortNumber(c.name), c.number);
  }
}

}  // namespace

}  // namespace lunesk
