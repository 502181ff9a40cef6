#pragma once
// Which programs hold a device, as a <root>/proc tree shows it.
#include <string>
#include <vector>

#include "platform/serial/port_surroundings.h"

// The processes with a lock on `device` in <root>/proc/locks; failing
// those, the other processes with a descriptor open on it. At most
// kMostHolders; the descriptor scan gives up after kMostLinksRead links and
// skips whatever it may not read.
std::vector<PortHolder> FindPortHolders(const std::string& root, const std::string& device);

inline constexpr size_t kMostHolders = 4;
inline constexpr int kMostLinksRead = 50000;
