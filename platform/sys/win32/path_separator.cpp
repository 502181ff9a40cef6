/*
 * Takes both slash and backslash as separators, as Windows does.
 */
#include "platform/sys/path_separator.h"

namespace lunesk {

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace lunesk
