/*
 * Keeps one window of no size to stand for the program on the taskbar, and turns what is asked of
 * it into actions on the forms. ApplicationProc receives those requests and uses the two handles
 * below, which the other functions set, read and clear.
 */
#include "platform/ui/win32/application_window.h"

#include "platform/sys/win32/created_window.h"
#include "platform/ui/win32/form_window.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {

namespace {

const wchar_t kApplicationClass[] = L"LuneskApplication";
constexpr UINT kPassActivation = WM_APP + 2;

HWND application_window = nullptr;
HWND main_form = nullptr;

// The entry itself is never seen: the window it owns that was last active,
// else the main form, takes the activation the taskbar gave the entry.
void PassActivation(HWND window) {
  HWND popup = GetLastActivePopup(window);
  if (!popup || popup == window) popup = main_form;
  // A form that is hidden or disabled is not activated.
  if (popup && IsWindowVisible(popup) && IsWindowEnabled(popup)) SetActiveWindow(popup);
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // The high word of wparam is set while the window is minimised; the activation is then not
    // handed on here but after SC_RESTORE.
    case WM_ACTIVATE:
      // Handed on once this activation is over, not in the middle of it.
      if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) PostMessageW(window, kPassActivation, 0, 0);
      return 0;
    case kPassActivation:
      // Another window may have become active since the message was posted; it then keeps the
      // activation.
      if (GetActiveWindow() == window) PassActivation(window);
      return 0;
    // The request goes to the main form, and returning 0 keeps the default handling from
    // destroying this window.
    case WM_CLOSE:
      if (main_form) PostMessageW(main_form, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wparam itself, so they are masked off before
      // comparing.
      if ((wparam & 0xFFF0) == SC_MINIMIZE) {
        ShowOwnedPopups(window, FALSE);
      } else if ((wparam & 0xFFF0) == SC_RESTORE && IsIconic(window)) {
        // The default handling restores the entry first; only then are its forms shown again and
        // one of them activated.
        const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
        ShowOwnedPopups(window, TRUE);
        PassActivation(window);
        return result;
      }
      return DefWindowProcW(window, message, wparam, lparam);
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace

HWND CreateApplicationWindow() {
  // The class is registered once per process, also when a second application window is made. If
  // that fails, creating the window fails too, and CheckCreated deals with it.
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = ApplicationProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kApplicationClass;
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
  // No size, in the middle of the screen: a window the taskbar lists but
  // nobody sees.
  application_window = CheckCreated(CreateWindowExW(
      0, kApplicationClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, GetSystemMetrics(SM_CXSCREEN) / 2,
      GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  UseProgramIcon(application_window);
  return application_window;
}

void DestroyApplicationWindow() {
  // Destroying an owner also destroys the windows it owns, so the forms must be gone before this
  // call.
  if (application_window) DestroyWindow(application_window);
  application_window = nullptr;
  main_form = nullptr;
}

HWND ApplicationWindow() { return application_window; }

void SetApplicationTitle(const std::string& title) {
  if (application_window) SetWindowAnsiText(application_window, title);
}

void SetApplicationMainForm(HWND form) { main_form = form; }

HWND ApplicationMainForm() { return main_form; }

void ShowApplicationWindow() {
  if (application_window) ShowWindow(application_window, SW_SHOWNA);
}

void MinimiseApplication() {
  // Sent as a system command so that it passes through ApplicationProc, which hides the owned
  // forms.
  if (application_window) SendMessageW(application_window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

}  // namespace lunesk
