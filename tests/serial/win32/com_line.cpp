// The line under test under Wine: a COM port that Wine maps onto a
// pseudo-terminal, and as its far end a second COM port behind the relay
// (com_relay.cpp).
#include <string>

#include "tests/serial/line_test.h"
#include "tests/serial/win32/far_end.h"
#include "tests/support/wait.h"

namespace lunesk {

struct LineTest::FarEnd {
  RelayPorts ports = PortsFromRelay();
  lunesk::FarEnd remote{ports.remote};
};

LineTest::LineTest() : far_end_(std::make_unique<FarEnd>()) {}

LineTest::~LineTest() = default;

void LineTest::SetUp() {
  ASSERT_NE(far_end_->ports.device, 0u) << "run this through com_relay, which gives the ports";
  ASSERT_TRUE(far_end_->remote.Open());
  comm.SetPortNum(far_end_->ports.device);
  comm.OnRxChar = [this](TObject*, int count) {
    EXPECT_GT(count, 0);
    received += comm.ReadText();
  };
  // The relay plugs the device in as soon as it sees the far end open.
  std::string error;
  ASSERT_TRUE(Eventually([&] {
    try {
      comm.Open();
      return true;
    } catch (const EVaCommError& e) {
      error = e.what();
      return false;
    }
  })) << error;
}

void LineTest::Send(const std::string& bytes) { far_end_->remote.Send(bytes); }

}  // namespace lunesk
