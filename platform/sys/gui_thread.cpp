#include "platform/sys/gui_thread.h"

#include <atomic>

namespace {
std::atomic<GuiThread*> installed{nullptr};
}

GuiThread* CurrentGuiThread() { return installed.load(); }
void SetCurrentGuiThread(GuiThread* service) { installed.store(service); }
