#pragma once
// Every event handler runs through here, so that an exception it raises ends
// only that handler and reaches the default error display.
#include <functional>

namespace lunesk {

// Runs the handler; returns false when it raised (the error has been shown).
bool RunHandler(const std::function<void()>& handler);

}  // namespace lunesk
