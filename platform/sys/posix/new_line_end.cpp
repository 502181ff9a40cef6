/*
 * Supplies the POSIX line end as a literal that callers must not free.
 */
#include "platform/sys/new_line_end.h"

namespace lunesk {

const char* NewFileLineEnd() { return "\n"; }

}  // namespace lunesk
