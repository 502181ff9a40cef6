/*
 * Compares with the slash alone, so a backslash gives false here.
 */
#include "platform/sys/path_separator.h"

bool IsPathSeparator(char c) { return c == '/'; }
