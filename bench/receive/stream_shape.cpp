/*
 * Computes each byte of a test stream from its index alone, so a shape and total give the same
 * stream in any process, and derives from those bytes the text expected on screen.
 */
#include "bench/receive/stream_shape.h"

namespace lunesk {

namespace {

constexpr std::size_t kLine = 80;  // characters per text line, CR LF included

}  // namespace

std::string StreamBytes(Shape shape, std::size_t total) {
  std::string bytes(total, '\0');
  for (std::size_t i = 0; i < total; ++i) {
    switch (shape) {
      case Shape::Hex:
        bytes[i] = static_cast<char>(i % 256);
        break;
      case Shape::TextLines: {
        const std::size_t column = i % kLine;
        // Bytes 78 and 79 are CR and LF; byte 80 opens the next line with '"' instead of '!', as
        // the line number shifts the pattern.
        bytes[i] = column == kLine - 2   ? '\r'
                   : column == kLine - 1 ? '\n'
                                         : static_cast<char>('!' + (i / kLine + column) % 94);
        break;
      }
      case Shape::TextUnbroken:
        bytes[i] = static_cast<char>('!' + i % 94);
        break;
    }
  }
  return bytes;
}

std::string ExpectedDisplay(Shape shape, const std::string& bytes) {
  if (shape != Shape::Hex) return bytes;  // the text shapes hold no 0 byte
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(bytes.size() * 3);
  // Byte 0x4F becomes "4F " with its space, after the last byte too.
  for (unsigned char b : bytes) {
    shown += kDigits[b >> 4];
    shown += kDigits[b & 0x0F];
    shown += ' ';
  }
  return shown;
}

}  // namespace lunesk
