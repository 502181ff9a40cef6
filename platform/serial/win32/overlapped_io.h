#pragma once
// One overlapped read or write on a COM port, with the event its end sets.
#include <windows.h>

#include <system_error>

namespace lunesk {

class OverlappedIo {
 public:
  OverlappedIo();  // raises std::system_error when no event can be made
  ~OverlappedIo();
  OverlappedIo(const OverlappedIo&) = delete;
  OverlappedIo& operator=(const OverlappedIo&) = delete;

  // Starts a read or write of `count` bytes. False when it failed at once;
  // Error() says why.
  bool Read(HANDLE device, void* buffer, DWORD count);
  bool Write(HANDLE device, const void* buffer, DWORD count);
  bool Pending() const { return pending_; }
  // Set when the started transfer has ended.
  HANDLE Event() const { return overlapped_.hEvent; }
  // Waits for the started transfer to end; the bytes moved, or -1 on failure.
  long Finish(HANDLE device);
  // Cancels the started transfer, if any, and waits for it to end, so that
  // its buffer may go.
  void Cancel(HANDLE device);
  DWORD Error() const { return error_; }

 private:
  bool Started(BOOL done);

  OVERLAPPED overlapped_{};
  bool pending_ = false;
  DWORD error_ = 0;
};

}  // namespace lunesk
