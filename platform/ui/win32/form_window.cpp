/*
 * Runs the window behind a form: a message goes first to the handling all holders share, then to
 * the form's, and what neither answers goes to the system's default. The form is looked up anew
 * for each message, so a detached window finds none and its events are skipped. The focus to give
 * back is a window property, set when the form is left or by KeepFocus. Both an activation and the
 * fallback timer report the first activation, and the form sorts out which one counts.
 */
#include "platform/ui/win32/form_window.h"

#include <optional>
#include <tuple>

#include "platform/sys/win32/created_window.h"
#include "platform/ui/form.h"
#include "platform/ui/win32/application_window.h"
#include "platform/ui/win32/control_registry.h"
#include "platform/ui/win32/dpi_change.h"
#include "platform/ui/win32/holder_window.h"

namespace lunesk {

namespace {

const wchar_t kFormClass[] = L"LuneskForm";
const wchar_t kFocus[] = L"Lunesk.Focus";
constexpr UINT kClosedMessage = WM_APP + 1;
constexpr UINT_PTR kActivationTimer = 1;

TForm* FormOf(HWND window) { return dynamic_cast<TForm*>(ControlOf(window)); }

// The kept handle may be stale: its control may be gone, or the handle reused for a window
// elsewhere. It counts only while it is a window inside this form.
HWND KeptFocus(HWND form) {
  auto* control = static_cast<HWND>(GetPropW(form, kFocus));
  return control && IsWindow(control) && IsChild(form, control) ? control : nullptr;
}

// A dialog-like form: leaving it keeps the focused control, coming back gives
// it the focus again instead of to the frame.
bool RestoreFocus(HWND form) {
  HWND control = KeptFocus(form);
  if (!control) return false;
  SetFocus(control);
  return true;
}

std::optional<LRESULT> Activation(HWND form, WPARAM wparam) {
  if (LOWORD(wparam) == WA_INACTIVE) {
    // A focus outside the form leaves the control kept earlier in place.
    if (HWND focus = GetFocus(); focus && IsChild(form, focus)) SetPropW(form, kFocus, focus);
    return std::nullopt;
  }
  if (HIWORD(wparam)) return std::nullopt;  // minimised
  const bool restored = RestoreFocus(form);
  if (TForm* owner = FormOf(form)) owner->HandleFirstActivation();
  // Answered here, since the default handling would move the focus from the control to the form's
  // own window.
  if (restored) return 0;
  return std::nullopt;
}

std::optional<LRESULT> FormMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TForm* form = FormOf(window);
  switch (message) {
    case WM_CLOSE:
      if (form) form->HandleCloseRequest();
      // Answered even when the form refuses or is gone: the default handling would destroy the
      // window.
      return 0;
    case kClosedMessage:
      if (form && form->OnClosed) form->OnClosed();
      return 0;
    case WM_ACTIVATE:
      return Activation(window, wparam);
    case WM_SETFOCUS:
      if (RestoreFocus(window)) return 0;
      return std::nullopt;
    case WM_TIMER:
      if (wparam != kActivationTimer) return std::nullopt;
      // A window timer repeats until it is killed, and this one is wanted once.
      KillTimer(window, kActivationTimer);
      if (form) form->HandleFirstActivation();
      return 0;
    // The system uses the low four bits of the command itself, so they are masked off: 0xF022
    // still counts as SC_MINIMIZE, 0xF020.
    case WM_SYSCOMMAND:
      // Minimised with the taskbar entry that owns it, and restored from it.
      if ((wparam & 0xFFF0) != SC_MINIMIZE || !ApplicationWindow()) return std::nullopt;
      MinimiseApplication();
      return 0;
    case WM_DPICHANGED:
      // Moved to a screen of another scale (the program is per-monitor
      // DPI aware; see its manifest).
      if (form) LayOutAtDpi(*form, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_ENDSESSION:
      // Logging off ends the run without closing the window: nothing is saved.
      if (wparam && form && form->OnClosed) form->OnClosed();
      return 0;
    default:
      return std::nullopt;
  }
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (std::optional<LRESULT> result = HandleHolderMessage(window, message, wparam, lparam)) return *result;
  if (std::optional<LRESULT> result = FormMessage(window, message, wparam, lparam)) return *result;
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND NewFormWindow() {
  // A static is initialised once, so the first form registers the class and later ones reuse it.
  static const bool registered = (RegisterHolderClass(kFormClass, FormProc), true);
  (void)registered;
  return CheckCreated(CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                      CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, ApplicationWindow(), nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
}

void UseProgramIcon(HWND form) {
  HINSTANCE program = GetModuleHandleW(nullptr);
  for (const auto& [kind, metric_x, metric_y] :
       {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON}, std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
    // LR_SHARED leaves the icon to the system, so nothing here has to destroy it.
    HANDLE icon = LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(metric_x),
                             GetSystemMetrics(metric_y), LR_DEFAULTCOLOR | LR_SHARED);
    if (icon) SendMessageW(form, WM_SETICON, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(icon));
  }
}

void KeepFocus(HWND form, HWND control) {
  SetPropW(form, kFocus, control);
  // Focusing a control in an inactive form would activate the form; there the property alone is
  // set, and WM_ACTIVATE gives the focus later.
  if (GetActiveWindow() == form) SetFocus(control);
}

void StartActivationFallback(HWND form, unsigned ms) { SetTimer(form, kActivationTimer, ms, nullptr); }

void PostClosed(HWND form) { PostMessageW(form, kClosedMessage, 0, 0); }

}  // namespace lunesk
