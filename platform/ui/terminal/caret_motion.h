#pragma once
// Where caret movement keys and word selection lead, worked out on the
// stored text and its rows. A CR LF pair is stepped over as one character.
#include <cstdint>
#include <utility>

#include "platform/ui/terminal/row_layout.h"
#include "platform/ui/terminal/terminal_buffer.h"

namespace lunesk {

TextPos StepLeft(const TerminalBuffer& text, TextPos pos);
TextPos StepRight(const TerminalBuffer& text, TextPos pos);
// The position nearest to a column of a row (a fraction for a point inside a
// cell); a wrapped row's last position is the next row's first, so the caret
// stops before it.
TextPos PositionInRow(const RowLayout& layout, const Row& row, double column);
TextPos RowHome(const Row& row);
TextPos RowEnd(const Row& row);
// Moves `rows` rows up (negative) or down, keeping to `column` where it can.
TextPos MoveByRows(const RowLayout& layout, TextPos pos, std::int64_t rows, std::int64_t column);
// The run of characters other than blanks, tabs and line breaks around `pos`.
std::pair<TextPos, TextPos> WordAround(const TerminalBuffer& text, TextPos pos);

}  // namespace lunesk
