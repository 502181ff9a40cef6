#pragma once
// Repaint cost of a full terminal view, printed as figures.
#include <string_view>

namespace lunesk {
class TerminalView;

// Times repaints of the view as it stands (its text fills the screen), with
// a selection, and of its scroll bar; then frames of streamed text, each of
// which moves the scroll bar's value; then a repaint of a screen of all byte
// values. `row_piece` is about one row of the shape being measured.
void PrintPaintCost(TerminalView& view, std::string_view row_piece);

}  // namespace lunesk
