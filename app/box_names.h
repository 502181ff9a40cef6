#pragma once
// The names the window's boxes go by in the advice after a failed connect.
#include "platform/serial/box_names.h"

namespace lunesk {

inline const BoxNames kWindowBoxNames{"BaudRate box", "Port box"};

}  // namespace lunesk
