// The line of a tty through termios: made raw, set, then read back, with
// the rate taken when the driver rounds it within the receiver tolerance
// and every mode bit when it matches exactly.
#include <termios.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/serial/device.h"
#include "platform/serial/posix/line_modes.h"

namespace lunesk {

// Line rates through the kernel's termios2 interface, which takes any rate
// in bits per second (custom_rate.cpp, kept apart so that the kernel's
// termios definitions never meet the C library's). Each returns 0 or errno:
// the first sets input and output rate, the second reads the output rate.
int SetAnyLineRate(int fd, int rate);
int ReadLineRate(int fd, int* rate);

bool LineRunsAsAsked(const termios& want, int requested_rate, const termios& got, int reported_rate) {
  return (want.c_iflag & kInputTranslation) == (got.c_iflag & kInputTranslation) &&
         (want.c_oflag & kOutputTranslation) == (got.c_oflag & kOutputTranslation) &&
         (want.c_lflag & kLocalModes) == (got.c_lflag & kLocalModes) &&
         (want.c_cflag & kFrame) == (got.c_cflag & kFrame) && RateWithinTolerance(requested_rate, reported_rate);
}

namespace {

// What a refused line setup failed on: errno and the setting, "" when the
// failing call says nothing about which one.
struct LineRefusal {
  int code = 0;
  std::string setting;
};

bool Differs(tcflag_t a, tcflag_t b, tcflag_t mask) { return (a & mask) != (b & mask); }

// The first setting of `s` that the driver did not take, comparing what was
// asked (`want`, `s.rate`) with what it reports (`got`, `reported_rate`);
// "" when it took them all.
std::string UntakenSetting(const LineSettings& s, const termios& want, const termios& got, int reported_rate) {
  if (Differs(want.c_cflag, got.c_cflag, CSIZE)) return DatabitsText(s.databits);
  if (Differs(want.c_cflag, got.c_cflag, CSTOPB)) return StopbitsText(s.stopbits);
  if (Differs(want.c_cflag, got.c_cflag, PARENB | PARODD | CMSPAR)) return ParityText(s.parity);
  if (Differs(want.c_cflag, got.c_cflag, CRTSCTS)) return "hardware flow control";
  if (Differs(want.c_iflag, got.c_iflag, IXON | IXOFF)) return "XON/XOFF flow control";
  if (!RateWithinTolerance(s.rate, reported_rate)) return SpeedText(s.rate);
  if (!LineRunsAsAsked(want, s.rate, got, reported_rate)) return "a raw 8-bit line";
  return "";
}

struct StandardSpeed {
  int rate;
  speed_t code;
};

constexpr StandardSpeed kStandardSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000}};

// The termios constant for `rate`, or B0 when it has none.
speed_t StandardCode(int rate) {
  for (const StandardSpeed& s : kStandardSpeeds)
    if (s.rate == rate) return s.code;
  return B0;
}

tcflag_t CharacterSize(TVaDatabits bits) {
  switch (bits) {
    case db5:
      return CS5;
    case db6:
      return CS6;
    case db7:
      return CS7;
    default:
      return CS8;
  }
}

tcflag_t ParityFlags(TVaParity parity) {
  switch (parity) {
    case paOdd:
      return PARENB | PARODD;
    case paEven:
      return PARENB;
    case paMark:
      return PARENB | CMSPAR | PARODD;
    case paSpace:
      return PARENB | CMSPAR;
    default:
      return 0;
  }
}

void MakeRaw(termios& t) {
  t.c_iflag &= ~kInputTranslation;
  t.c_oflag &= ~kOutputTranslation;
  t.c_lflag &= ~kLocalModes;
  t.c_cflag &= ~(kFrame | CIBAUD);  // CIBAUD 0: input runs at the output rate
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
}

void SetFrame(termios& t, const LineSettings& s) {
  t.c_cflag |= CharacterSize(s.databits) | ParityFlags(s.parity);
  // 1.5 stop bits exist only with 5 data bits, where the UART's second stop
  // bit is one and a half bits long.
  if (s.stopbits != sb1) t.c_cflag |= CSTOPB;
}

void SetFlowControl(termios& t, const TVaFlowControl& f) {
  if (f.OutCtsFlow || f.ControlRts == rtsHandshake) t.c_cflag |= CRTSCTS;
  if (f.XonXoffOut) t.c_iflag |= IXON;
  if (f.XonXoffIn) t.c_iflag |= IXOFF;
}

// `current` made raw and set up as `s` asks: the attributes to request.
termios AttributesFor(termios current, const LineSettings& s) {
  MakeRaw(current);
  SetFrame(current, s);
  SetFlowControl(current, s.flow);
  if (speed_t code = StandardCode(s.rate); code != B0) {
    cfsetispeed(&current, code);
    cfsetospeed(&current, code);
  }
  return current;
}

// Nothing refused when the driver runs the line as `want` asked.
LineRefusal VerifyLine(int fd, const termios& want, const LineSettings& s) {
  termios got;
  if (tcgetattr(fd, &got) < 0) return {errno, ""};
  int actual_rate = 0;
  if (int code = ReadLineRate(fd, &actual_rate)) return {code, ""};
  std::string untaken = UntakenSetting(s, want, got, actual_rate);
  if (untaken.empty()) return {};
  return {EINVAL, std::move(untaken)};
}

LineRefusal ApplyLine(int fd, const LineSettings& s) {
  if (std::string broken = BrokenLineRule(s); !broken.empty()) return {EINVAL, std::move(broken)};
  termios current;
  if (tcgetattr(fd, &current) < 0) return {errno, ""};
  const termios want = AttributesFor(current, s);
  if (tcsetattr(fd, TCSANOW, &want) < 0) return {errno, ""};
  if (StandardCode(s.rate) == B0)
    if (int code = SetAnyLineRate(fd, s.rate)) return {code, "a speed of " + std::to_string(s.rate) + " baud"};
  return VerifyLine(fd, want, s);
}

}  // namespace

void ConfigureLine(DeviceHandle device, const LineSettings& settings) {
  const LineRefusal refusal = ApplyLine(static_cast<int>(device), settings);
  if (refusal.code) RaiseLineRefused(refusal.code, refusal.setting);
}

}  // namespace lunesk
