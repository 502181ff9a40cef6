#include "platform/sys/new_line_end.h"

const char* NewFileLineEnd() { return "\n"; }
