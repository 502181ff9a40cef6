/*
 * Keeps the service in one atomic pointer, never deleted here, so threads may fetch it during a
 * swap.
 */
#include "platform/sys/gui_thread.h"

#include <atomic>

namespace lunesk {

namespace {
std::atomic<GuiThread*> installed{nullptr};
}

GuiThread* CurrentGuiThread() { return installed.load(); }
void SetCurrentGuiThread(GuiThread* service) { installed.store(service); }

}  // namespace lunesk
