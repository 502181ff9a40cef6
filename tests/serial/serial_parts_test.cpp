// The component's pieces that need no device: port name lookup, the line
// rules and the output queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/serial/device_lookup.h"
#include "platform/serial/line_config.h"
#include "platform/serial/output_queue.h"
#include "tests/serial/pty_pair.h"

namespace {

TEST(DeviceLookup, PortNamesToPaths) {
  PortLinks links;
  const std::string folder = links.ConfigHome() + "/lunesk/ports";
  links.Link(4, "/dev/null");
  links.Link(5, links.ConfigHome() + "/dangling");
  struct Case {
    const char* name;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"COM8", "/dev/ttyS7"},
      {"com2", "/dev/ttyS1"},
      {"COM4", folder + "/com4"},
      {"COM5", folder + "/com5"},  // the open finds out the link leads nowhere
      {"COM0", std::nullopt},
      {"COM", std::nullopt},
      {"COM-1", std::nullopt},
      {"COM1 ", std::nullopt},
      {"LPT1", std::nullopt},
      {"/dev/ttyS0", std::nullopt},
      {"COM99999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DevicePathFor(c.name), c.path);
  }
}

TEST(DeviceLookup, LinkFolderFollowsTheConfigHome) {
  PortLinks links;  // restores XDG_CONFIG_HOME afterwards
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
      {db4, sb1, 9600, false},  {db5, sb1, 9600, true},   {db5, sb15, 9600, true},
      {db5, sb2, 9600, false},  {db6, sb15, 9600, false}, {db6, sb2, 9600, true},
      {db7, sb15, 9600, false}, {db8, sb1, 9600, true},   {db8, sb15, 9600, false},
      {db8, sb2, 9600, true},   {db8, sb1, 1, true},      {db8, sb1, 0, false},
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

}  // namespace
