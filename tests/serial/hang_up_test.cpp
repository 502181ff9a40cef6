// A device that goes away while open, as an unplugged adapter does: here
// the far end of the pseudo-terminal closes, and the slave reports hang-up
// for as long as anyone polls it.
#include <chrono>
#include <thread>

#include "tests/serial/port_fixture.h"

namespace {

using HangUpTest = PortTest;

TEST_F(HangUpTest, ReleasesTheDeviceWithoutSpinningAndStaysOpenUntilClosed) {
  comm.Buffers().WriteSize = 16;
  comm.Buffers().WriteTimeout = 100;
  comm.Open();
  pty.CloseMaster();

  // The device is let go so that it can come back under its old name.
  ASSERT_TRUE(WaitUntil([&] { return DescriptorsOnDeviceOf(pty.slave) == 1; }));

  // Nothing keeps polling the hung-up device: over two seconds of waiting the
  // process burns almost no CPU. (A loose bound; a spinning thread uses ~2 s.)
  const double cpuBefore = ProcessCpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LT(ProcessCpuSeconds() - cpuBefore, 0.2);

  EXPECT_TRUE(comm.Active());
  EXPECT_EQ(comm.ReadText(), "");
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(comm.WriteChar('w'));
  EXPECT_EQ(ErrorOf([&] { comm.WriteChar('w'); }),
            "Output buffer is full. Please check comm status.");
  gui.RunPending();
  EXPECT_TRUE(gui.errors.empty());

  comm.Close();
  EXPECT_FALSE(comm.Active());
}

}  // namespace
