/*
 * Works out where the caret goes, without moving it or changing the text. Steps and words read the
 * buffer's characters, while row moves ask the layout for a row and then a position in it.
 */
#include "platform/ui/terminal/caret_motion.h"

#include <algorithm>

namespace lunesk {

TextPos StepLeft(const TerminalBuffer& text, TextPos pos) {
  if (pos <= text.Begin()) return text.Begin();
  // The distance is checked first, so that pos - 2 is never read before the text's beginning.
  if (pos - text.Begin() >= 2 && text.At(pos - 1) == '\n' && text.At(pos - 2) == '\r') {
    return pos - 2;
  }
  return pos - 1;
}

TextPos StepRight(const TerminalBuffer& text, TextPos pos) {
  if (pos >= text.End()) return text.End();
  if (text.At(pos) == '\r' && pos + 1 < text.End() && text.At(pos + 1) == '\n') return pos + 2;
  return pos + 1;
}

TextPos RowHome(const Row& row) { return row.start; }

TextPos RowEnd(const Row& row) {
  // An empty row ends at its stop, since next - 1 would lie before its start. A wrapped row from 0
  // with next at 80 ends at 79.
  if (row.ends_line || row.next == row.start) return row.stop;
  return row.next - 1;
}

TextPos PositionInRow(const RowLayout& layout, const Row& row, double column) {
  return std::min(layout.PositionNear(row, column), RowEnd(row));
}

TextPos MoveByRows(const RowLayout& layout, TextPos pos, std::int64_t rows, std::int64_t column) {
  const Row row = layout.RowContaining(pos);
  const std::int64_t last = static_cast<std::int64_t>(layout.RowCount() - 1);
  // Signed, so that moving up past the top gives a negative number to clamp: row 2 moved by -5
  // lands on row 0.
  const std::int64_t target = std::clamp(static_cast<std::int64_t>(row.number) + rows, std::int64_t{0}, last);
  return PositionInRow(layout, layout.RowAt(static_cast<std::uint64_t>(target)), static_cast<double>(column));
}

static bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

// Between two blanks both ends stay at pos, and the range is empty.
std::pair<TextPos, TextPos> WordAround(const TerminalBuffer& text, TextPos pos) {
  TextPos from = pos;
  TextPos to = pos;
  while (from > text.Begin() && IsWordChar(text.At(from - 1))) --from;
  while (to < text.End() && IsWordChar(text.At(to))) ++to;
  return {from, to};
}

}  // namespace lunesk
