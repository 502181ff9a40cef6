/*
 * Runs one transfer at a time: Read or Write starts it, and Finish or Cancel must end it before
 * the next start or destruction, since the system uses overlapped_ until then.
 */
#include "platform/serial/win32/overlapped_io.h"

namespace lunesk {

OverlappedIo::OverlappedIo() {
  // Manual reset, so a caller's wait on Event() leaves it set for the wait inside Finish.
  overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!overlapped_.hEvent) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

OverlappedIo::~OverlappedIo() { CloseHandle(overlapped_.hEvent); }

bool OverlappedIo::Started(BOOL done) {
  error_ = done ? 0 : GetLastError();
  // Finished at once or pending: either way Finish collects the result.
  pending_ = done || error_ == ERROR_IO_PENDING;
  return pending_;
}

bool OverlappedIo::Read(HANDLE device, void* buffer, DWORD count) {
  const HANDLE event = overlapped_.hEvent;
  overlapped_ = OVERLAPPED{};
  overlapped_.hEvent = event;
  ResetEvent(event);
  return Started(ReadFile(device, buffer, count, nullptr, &overlapped_));
}

bool OverlappedIo::Write(HANDLE device, const void* buffer, DWORD count) {
  const HANDLE event = overlapped_.hEvent;
  overlapped_ = OVERLAPPED{};
  overlapped_.hEvent = event;
  ResetEvent(event);
  return Started(WriteFile(device, buffer, count, nullptr, &overlapped_));
}

long OverlappedIo::Finish(HANDLE device) {
  pending_ = false;
  DWORD moved = 0;
  if (GetOverlappedResult(device, &overlapped_, &moved, TRUE)) return static_cast<long>(moved);
  error_ = GetLastError();
  return -1;
}

void OverlappedIo::Cancel(HANDLE device) {
  if (!pending_) return;
  // CancelIoEx only requests the end; Finish waits for it, and its result is dropped because the
  // transfer may have completed first.
  CancelIoEx(device, &overlapped_);
  Finish(device);
}

}  // namespace lunesk
