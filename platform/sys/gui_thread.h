#pragma once
// The service through which background threads reach the GUI thread.
// The UI layer installs the real one when the application starts; the
// serial layer uses it to hand port events over without knowing the UI.
#include <exception>
#include <functional>

namespace lunesk {

class GuiThread {
 public:
  virtual ~GuiThread() = default;
  // Queue a task to run on the GUI thread; returns at once. Safe from any thread.
  virtual void Post(std::function<void()> task) = 0;
  // Show an error that escaped an event handler (the default error display).
  // GUI thread only.
  virtual void ShowException(const std::exception& error) = 0;
};

// The installed service, or nullptr before the application has started.
GuiThread* CurrentGuiThread();
void SetCurrentGuiThread(GuiThread* service);

}  // namespace lunesk
