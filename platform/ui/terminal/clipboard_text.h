#pragma once
// Text that leaves the terminal area for other programs, through the
// clipboard or the X selection, ends its lines as this platform's text files
// do, so that an editor there shows line breaks and no stray CR. The text
// held stays exactly as it came.
#include <string>
#include <string_view>

namespace lunesk {

// Each line end of the terminal text (CR LF, a lone CR, a lone LF) as
// `line_end`; every other byte as it is.
std::string WithLineEnds(std::string_view text, std::string_view line_end);

// The held text as other programs on this platform take it.
std::string TextForClipboard(std::string_view held);

}  // namespace lunesk
