// The line of a COM port through its DCB: set, then read back, with the
// rate taken when the driver rounds it within the receiver tolerance and
// the frame when it matches exactly.
#include "platform/serial/device.h"

#include <windows.h>

#include "platform/serial/line_rules.h"
#include "platform/serial/win32/win_handle.h"

namespace lunesk {

namespace {

// The component's defaults; they matter only with XON/XOFF flow control.
constexpr WORD kXonLimit = 1024, kXoffLimit = 1024;
constexpr char kXon = 17, kXoff = 19;

BYTE StopBitsCode(TVaStopbits bits) {
  switch (bits) {
    case sb15:
      return ONE5STOPBITS;
    case sb2:
      return TWOSTOPBITS;
    default:
      return ONESTOPBIT;
  }
}

BYTE ParityCode(TVaParity parity) {
  switch (parity) {
    case paOdd:
      return ODDPARITY;
    case paEven:
      return EVENPARITY;
    case paMark:
      return MARKPARITY;
    case paSpace:
      return SPACEPARITY;
    default:
      return NOPARITY;
  }
}

DWORD DtrCode(TVaControlDtr dtr) {
  switch (dtr) {
    case dtrEnabled:
      return DTR_CONTROL_ENABLE;
    case dtrHandshake:
      return DTR_CONTROL_HANDSHAKE;
    default:
      return DTR_CONTROL_DISABLE;
  }
}

DWORD RtsCode(TVaControlRts rts) {
  switch (rts) {
    case rtsEnabled:
      return RTS_CONTROL_ENABLE;
    case rtsHandshake:
      return RTS_CONTROL_HANDSHAKE;
    case rtsToggle:
      return RTS_CONTROL_TOGGLE;
    default:
      return RTS_CONTROL_DISABLE;
  }
}

// Binary mode, no error character, no null stripping, no abort on errors:
// every byte reaches the input as it came.
void FillDcb(DCB& dcb, const LineSettings& s) {
  const TVaFlowControl& f = s.flow;
  dcb.BaudRate = static_cast<DWORD>(s.rate);
  dcb.ByteSize = static_cast<BYTE>(4 + static_cast<int>(s.databits));
  dcb.StopBits = StopBitsCode(s.stopbits);
  dcb.Parity = ParityCode(s.parity);
  dcb.fParity = s.parity != paNone;
  dcb.fBinary = TRUE;
  dcb.fOutxCtsFlow = f.OutCtsFlow;
  dcb.fOutxDsrFlow = f.OutDsrFlow;
  dcb.fDtrControl = DtrCode(f.ControlDtr);
  dcb.fRtsControl = RtsCode(f.ControlRts);
  dcb.fDsrSensitivity = f.DsrSensitivity;
  dcb.fTXContinueOnXoff = f.TxContinueOnXoff;
  dcb.fOutX = f.XonXoffOut;
  dcb.fInX = f.XonXoffIn;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fAbortOnError = FALSE;
  dcb.XonLim = kXonLimit;
  dcb.XoffLim = kXoffLimit;
  dcb.XonChar = kXon;
  dcb.XoffChar = kXoff;
}

// The first setting the driver did not take, or "".
std::string Untaken(const LineSettings& s, const DCB& want, const DCB& got) {
  if (got.ByteSize != want.ByteSize) return DatabitsText(s.databits);
  if (got.StopBits != want.StopBits) return StopbitsText(s.stopbits);
  if (got.Parity != want.Parity) return ParityText(s.parity);
  if (!RateWithinTolerance(s.rate, static_cast<int>(got.BaudRate))) return SpeedText(s.rate);
  return "";
}

}  // namespace

void ConfigureLine(DeviceHandle device, const LineSettings& s) {
  if (std::string broken = BrokenLineRule(s); !broken.empty()) RaiseLineRefused(ERROR_INVALID_PARAMETER, broken);
  const HANDLE handle = AsHandle(device);
  DCB want{};
  want.DCBlength = sizeof want;
  if (!GetCommState(handle, &want)) RaiseLineRefused(static_cast<int>(GetLastError()), "");
  FillDcb(want, s);
  if (!SetCommState(handle, &want)) RaiseLineRefused(static_cast<int>(GetLastError()), "");
  DCB got{};
  got.DCBlength = sizeof got;
  if (!GetCommState(handle, &got)) RaiseLineRefused(static_cast<int>(GetLastError()), "");
  if (std::string untaken = Untaken(s, want, got); !untaken.empty()) RaiseLineRefused(ERROR_INVALID_PARAMETER, untaken);
}

}  // namespace lunesk
