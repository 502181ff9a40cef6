#pragma once
// Where a row's bytes sit on the fixed-pitch grid. Every byte takes one cell
// but a tab, which reaches to the next tab stop, every kTabStop columns from
// the row's start. Columns are counted from the row's start and never go past
// the row's width: a tab that ends a row is cut at the row's end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lunesk {

inline constexpr std::uint64_t kTabStop = 8;

inline bool HasTab(std::string_view bytes) {
  return !bytes.empty() && std::memchr(bytes.data(), '\t', bytes.size()) != nullptr;
}

// The column after a byte that starts at `column`.
inline std::uint64_t ColumnAfter(char byte, std::uint64_t column) {
  return byte == '\t' ? (column / kTabStop + 1) * kTabStop : column + 1;
}

// The cells the bytes take side by side, tabs expanded.
std::uint64_t CellCount(std::string_view bytes);
// The column where bytes[index] starts, or where the bytes end when index is
// their size; at most `width`.
std::uint64_t ColumnAt(std::string_view bytes, std::size_t index, std::uint64_t width);
// How many bytes from the front a row of `width` columns takes when not all
// of `bytes` fit: up to the last blank or tab that fits, else as many as fit.
std::size_t WrapLength(std::string_view bytes, std::uint64_t width);
// The boundary between bytes nearest to a point `column` cells from the row's
// start (a fraction when it falls inside a cell); 0 to bytes.size().
std::size_t IndexNear(std::string_view bytes, double column, std::uint64_t width);

}  // namespace lunesk
