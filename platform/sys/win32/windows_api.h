#pragma once
// The Win32 API, without the macros that would rename this layer's own
// functions of the same names to the system's wide-character ones.
#include <windows.h>

#undef GetCurrentDirectory
#undef GetPrivateProfileString
#undef WritePrivateProfileString
