#include "platform/ui/win32/gui_task_queue.h"

#include "platform/sys/gui_thread.h"
#include "platform/sys/win32/created_window.h"

namespace lunesk {

namespace {

const wchar_t kWakeClass[] = L"LuneskGuiTasks";
constexpr UINT kWake = WM_APP + 2;

}  // namespace

GuiTaskQueue::GuiTaskQueue() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WakeProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kWakeClass;
  RegisterClassExW(&window_class);
  window_ =
      CreateWindowExW(0, kWakeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  try {
    CheckCreated(window_);
  } catch (...) {
    CloseHandle(event_);
    throw;
  }
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

GuiTaskQueue::~GuiTaskQueue() {
  DestroyWindow(window_);
  CloseHandle(event_);
}

void GuiTaskQueue::Post(std::function<void()> task) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    tasks_.push_back(std::move(task));
    wake = !wake_posted_;
    wake_posted_ = true;
  }
  SetEvent(event_);
  if (wake && !PostMessageW(window_, kWake, 0, 0)) {
    // A full queue: the event still wakes the application's loop, and the
    // next task tries to post again.
    std::lock_guard<std::mutex> hold(lock_);
    wake_posted_ = false;
  }
}

// A task taken lets the next one post a wake of its own: the task may open a
// message box, whose loop must hear of the tasks that come meanwhile.
bool GuiTaskQueue::TakeNext(std::function<void()>& task) {
  std::lock_guard<std::mutex> hold(lock_);
  wake_posted_ = false;
  if (tasks_.empty()) return false;
  task = std::move(tasks_.front());
  tasks_.pop_front();
  return true;
}

namespace {

// An error must not unwind through the system's message dispatching.
void RunTask(const std::function<void()>& task) {
  try {
    task();
  } catch (const std::exception& error) {
    if (GuiThread* gui = CurrentGuiThread()) gui->ShowException(error);
  } catch (...) {
  }
}

}  // namespace

void GuiTaskQueue::RunPending() {
  std::function<void()> task;
  while (TakeNext(task)) RunTask(task);
}

LRESULT CALLBACK GuiTaskQueue::WakeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kWake) return DefWindowProcW(window, message, wparam, lparam);
  auto* queue = reinterpret_cast<GuiTaskQueue*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (queue) queue->RunPending();
  return 0;
}

}  // namespace lunesk
