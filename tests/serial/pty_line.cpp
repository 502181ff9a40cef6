// The line under test on Linux: "COM2" is the slave side of a fresh
// pseudo-terminal, whose master side is the far end.
#include "tests/serial/line_test.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

struct LineTest::FarEnd {
  PtyPort pty;
  ScratchConfigHome links;
};

LineTest::LineTest() : far_end_(std::make_unique<FarEnd>()) {}

LineTest::~LineTest() = default;

void LineTest::SetUp() {
  far_end_->links.LinkCom(2, far_end_->pty.SlavePath());
  comm.SetPortNum(2);
  comm.OnRxChar = [this](TObject*, int count) {
    EXPECT_GT(count, 0);
    received += comm.ReadText();
  };
  comm.Open();
}

void LineTest::Send(const std::string& bytes) { far_end_->pty.Write(bytes); }

}  // namespace lunesk
