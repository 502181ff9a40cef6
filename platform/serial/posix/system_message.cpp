#include "platform/serial/system_message.h"

#include <cerrno>
#include <cstring>

std::string SystemMessage(int code) { return std::strerror(code); }

const int kInvalidSettingCode = EINVAL;
