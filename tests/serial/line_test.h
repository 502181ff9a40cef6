#pragma once
// The port under test, open, and the far end of its line, as each platform's
// tests reach them: a pseudo-terminal on Linux (pty_line.cpp), a second COM
// port behind the relay under Wine (win32/com_line.cpp). Tests written
// against it run on both from one source.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/serial/va_comm.h"
#include "tests/serial/fake_gui_thread.h"

namespace lunesk {

class LineTest : public ::testing::Test {
 protected:
  LineTest();
  ~LineTest() override;

  // Opens the port; every byte OnRxChar reads is added to `received`.
  void SetUp() override;
  // One write at the far end, as a device hands over one packet.
  void Send(const std::string& bytes);
  // Runs the GUI thread until `count` bytes have been read.
  bool ReceiveUntil(std::size_t count) {
    return gui.RunUntil([&] { return received.size() >= count; });
  }

  FakeGuiThread gui;
  TVaComm comm{&gui};
  std::string received;

 private:
  struct FarEnd;
  std::unique_ptr<FarEnd> far_end_;
};

}  // namespace lunesk
