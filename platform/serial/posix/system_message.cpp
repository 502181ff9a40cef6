/*
 * Puts errno codes into words and gives EINVAL as the invalid-setting code.
 */
#include "platform/serial/system_message.h"

#include <cerrno>
#include <cstring>

namespace lunesk {

std::string SystemMessage(int code) { return std::strerror(code); }

const int kInvalidSettingCode = EINVAL;

}  // namespace lunesk
