/*
 * Rewrites line ends in one pass, copying the stretches between them unchanged.
 */
#include "platform/ui/terminal/clipboard_text.h"

#include "platform/sys/new_line_end.h"

namespace lunesk {

std::string WithLineEnds(std::string_view text, std::string_view line_end) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
       at = text.find_first_of("\r\n", from)) {
    out.append(text.substr(from, at - from)).append(line_end);
    from = at + 1;
    // CR LF counts as one end, but LF CR as two.
    if (text[at] == '\r' && from < text.size() && text[from] == '\n') ++from;
  }
  // What follows the last line end, or the whole text when it has none.
  return out.append(text.substr(from));
}

std::string TextForClipboard(std::string_view held) { return WithLineEnds(held, NewFileLineEnd()); }

}  // namespace lunesk
