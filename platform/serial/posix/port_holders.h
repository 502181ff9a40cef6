#pragma once
// Which programs hold a device, as a <root>/proc tree and the lock folders
// <root>/run/lock and <root>/var/lock show it.
#include <string>
#include <vector>

#include "platform/serial/va_comm_types.h"

namespace lunesk {

// The processes with a lock on `device` in <root>/proc/locks; failing
// those, FindOtherHolders.
std::vector<PortHolder> FindPortHolders(const std::string& root, const std::string& device);

// The other processes that hold `device`: those with a descriptor open on it
// (the same device, by whatever name), as far as this user may look, and
// the ones a lock file such as LCK..ttyUSB0 names that could hold it. This
// process never counts, nor the far end of a pseudo-terminal (the process
// with its master). At most kMostHolders; the descriptor scan gives up after
// kMostLinksRead links and skips whatever it may not read.
std::vector<PortHolder> FindOtherHolders(const std::string& root, const std::string& device);

inline constexpr size_t kMostHolders = 4;
inline constexpr int kMostLinksRead = 50000;

}  // namespace lunesk
