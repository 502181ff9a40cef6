#pragma once
// A component whose "COM2" is the slave side of a fresh pseudo-terminal.
#include <gtest/gtest.h>

#include "platform/serial/va_comm.h"
#include "tests/serial/fake_gui_thread.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

class PortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    links.LinkCom(2, pty.SlavePath());
    comm.SetPortNum(2);
    comm.DisconnectNotice = [](const std::string& port, const std::string& device) {
      return port + " (" + device + ") was disconnected.\nIt comes back by itself.";
    };
  }

  // The message of the EVaCommError that `action` raises, or "" if none.
  template <typename Action>
  static std::string ErrorOf(Action action) {
    try {
      action();
    } catch (const EVaCommError& error) {
      return error.what();
    }
    return "";
  }

  PtyPort pty;
  ScratchConfigHome links;
  FakeGuiThread gui;
  TVaComm comm{&gui};
};

}  // namespace lunesk
