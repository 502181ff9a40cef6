#pragma once
// What is wrong with a baud text that did not convert, for the user: the
// same on every platform.
#include <string>

#include "platform/serial/va_comm_types.h"

namespace lunesk {

// `baud_box`: the name of the box the text was typed in.
std::string BaudTextCause(const EConvertError& error, const std::string& baud_box);

}  // namespace lunesk
