/*
 * Sends one byte as an overlapped write and waits for it up to the time limit, raising an error on
 * failure or time-out.
 */
#include "platform/serial/direct_write.h"

#include "platform/serial/comm_error.h"
#include "platform/serial/win32/overlapped_io.h"
#include "platform/serial/win32/win_handle.h"

namespace lunesk {

void WriteByteNow(DeviceHandle device, unsigned char byte, int timeout_ms) {
  const HANDLE handle = AsHandle(device);
  OverlappedIo write;
  if (!write.Write(handle, &byte, 1)) RaiseSystemError("Write error", static_cast<int>(write.Error()));
  if (WaitForSingleObject(write.Event(), static_cast<DWORD>(timeout_ms)) == WAIT_TIMEOUT) {
    // The driver may still use byte and write, both on this stack, until the cancelled transfer
    // ends.
    write.Cancel(handle);  // the line takes nothing: the byte stays unsent
    throw EVaCommError("Output buffer is full. Please check comm status.");
  }
  if (write.Finish(handle) < 0) RaiseSystemError("Write error", static_cast<int>(write.Error()));
}

}  // namespace lunesk
