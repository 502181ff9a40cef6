#include "platform/serial/win32/write_thread.h"

#include <vector>

#include "platform/serial/session_state.h"
#include "platform/serial/win32/overlapped_io.h"

namespace lunesk {

namespace {

constexpr size_t kChunk = 1024;

// Writes `chunk`, waiting while the line takes it; false when the thread
// should end.
bool WriteChunk(SessionState& state, HANDLE device, OverlappedIo& write, const std::vector<unsigned char>& chunk,
                const HANDLE (&ends)[2]) {
  if (!write.Write(device, chunk.data(), static_cast<DWORD>(chunk.size()))) return false;
  const HANDLE waits[3] = {write.Event(), ends[0], ends[1]};
  if (WaitForMultipleObjects(3, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
    write.Cancel(device);
    return false;
  }
  const long written = write.Finish(device);
  if (written < 0) return false;
  state.Written(static_cast<size_t>(written));
  return true;
}

void RunWriteThread(SessionState& state, HANDLE device, ThreadSignals signals, HANDLE halt) {
  try {
    OverlappedIo write;
    const HANDLE ends[2] = {signals.stop, halt};
    for (;;) {
      const std::vector<unsigned char> chunk = state.NextChunk(kChunk);
      if (chunk.empty() || !WriteChunk(state, device, write, chunk, ends)) break;
    }
  } catch (const std::system_error&) {
    // No event for the writes: nothing is sent, and the queue fills.
  }
  state.MarkWriterStopped();
}

}  // namespace

std::thread StartWriteThread(SessionState& state, HANDLE device, ThreadSignals signals, HANDLE halt) {
  return std::thread(RunWriteThread, std::ref(state), device, signals, halt);
}

}  // namespace lunesk
