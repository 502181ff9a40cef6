#pragma once
// What is wrong with a baud text that did not convert, for the user: the
// same on every platform.
#include <string>

#include "platform/serial/va_comm_types.h"

namespace lunesk {

std::string BaudTextCause(const EConvertError& error);

}  // namespace lunesk
