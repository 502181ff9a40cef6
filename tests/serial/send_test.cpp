// Bytes queued by WriteChar and written out by the write thread.
#include <chrono>

#include "tests/serial/port_fixture.h"
#include "tests/support/process_figures.h"

namespace lunesk {

namespace {

using SendTest = PortTest;
using Clock = std::chrono::steady_clock;

std::string Pattern(size_t from, size_t count) {
  std::string bytes;
  for (size_t i = from; i < from + count; ++i) bytes += static_cast<char>(i % 251);
  return bytes;
}

TEST_F(SendTest, QueuedBytesGoOutInOrder) {
  comm.Open();
  const std::string bytes = Pattern(0, 600);
  for (char b : bytes) EXPECT_TRUE(comm.WriteChar(static_cast<unsigned char>(b)));
  EXPECT_EQ(pty.Read(bytes.size()), bytes);
}

// The far end reads nothing: first the driver fills up, then the queue;
// the next write waits WriteTimeout and raises. Once the far end reads,
// everything accepted arrives in order and later writes go out.
TEST_F(SendTest, FullQueueRaisesAfterTheTimeoutAndLosesNothing) {
  comm.Buffers().WriteTimeout = 300;
  comm.Open();
  const std::string kFull = "Output buffer is full. Please check comm status.";
  size_t accepted = 0;
  std::string error;
  Clock::duration failedCallTook{};
  while (error.empty() && accepted < size_t{16} * 1024 * 1024) {
    const auto start = Clock::now();
    error = ErrorOf([&] { comm.WriteChar(static_cast<unsigned char>(accepted % 251)); });
    if (error.empty()) ++accepted;
    failedCallTook = Clock::now() - start;
  }
  ASSERT_EQ(error, kFull);
  EXPECT_GE(failedCallTook, std::chrono::milliseconds(300));
  EXPECT_GE(accepted, 2048u);

  EXPECT_EQ(pty.Read(accepted), Pattern(0, accepted));
  for (size_t i = accepted; i < accepted + 3; ++i) EXPECT_TRUE(comm.WriteChar(i % 251));
  EXPECT_EQ(pty.Read(3), Pattern(accepted, 3));
}

TEST_F(SendTest, CloseDropsQueuedOutputWithoutWaitingForTheLine) {
  comm.Buffers().WriteTimeout = 100;
  comm.Open();
  while (ErrorOf([&] { comm.WriteChar('z'); }).empty()) {
  }
  comm.Close();  // must return although the line takes nothing
  EXPECT_FALSE(comm.Active());
  EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 1);
}

}  // namespace

}  // namespace lunesk
