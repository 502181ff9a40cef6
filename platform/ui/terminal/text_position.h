#pragma once
// The two kinds of position in the terminal text, as types that do not mix.
// A TextPos is absolute: it counts every byte ever stored, also those the
// capacity has since dropped, so that positions held across a trim stay
// right. A TextOffset counts from the first byte still held, as the view's
// users see the text. Only the model, which knows where the held text
// begins, turns one into the other; a forgotten conversion does not compile.
// Both are a bare integer underneath and cost nothing on the per-byte path.
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace lunesk {

class TextPos {
 public:
  constexpr TextPos() = default;
  constexpr explicit TextPos(std::uint64_t value) : value_(value) {}
  constexpr std::uint64_t Value() const { return value_; }

  friend constexpr auto operator<=>(TextPos, TextPos) = default;
  // Moving by a number of bytes stays a position; two positions are apart
  // by a number of bytes.
  friend constexpr TextPos operator+(TextPos pos, std::uint64_t bytes) { return TextPos(pos.value_ + bytes); }
  friend constexpr TextPos operator-(TextPos pos, std::uint64_t bytes) { return TextPos(pos.value_ - bytes); }
  friend constexpr std::uint64_t operator-(TextPos to, TextPos from) { return to.value_ - from.value_; }
  constexpr TextPos& operator+=(std::uint64_t bytes) {
    value_ += bytes;
    return *this;
  }
  constexpr TextPos& operator-=(std::uint64_t bytes) {
    value_ -= bytes;
    return *this;
  }
  constexpr TextPos& operator++() {
    ++value_;
    return *this;
  }
  constexpr TextPos& operator--() {
    --value_;
    return *this;
  }

  template <typename Char, typename Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& out, TextPos pos) {
    return out << pos.value_;
  }

 private:
  std::uint64_t value_ = 0;
};

class TextOffset {
 public:
  constexpr TextOffset() = default;
  constexpr explicit TextOffset(std::uint64_t value) : value_(value) {}
  constexpr std::uint64_t Value() const { return value_; }

  friend constexpr auto operator<=>(TextOffset, TextOffset) = default;
  friend constexpr TextOffset operator+(TextOffset offset, std::uint64_t bytes) {
    return TextOffset(offset.value_ + bytes);
  }
  friend constexpr std::uint64_t operator-(TextOffset to, TextOffset from) { return to.value_ - from.value_; }

  template <typename Char, typename Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& out, TextOffset offset) {
    return out << offset.value_;
  }

 private:
  std::uint64_t value_ = 0;
};

}  // namespace lunesk
