// The terminal view's window: its class, the text operations, and the
// coalesced refresh with the scroll bar.
#include "platform/ui/terminal/win32/terminal_view.h"

#include "platform/sys/win32/windows_api.h"

#include "platform/sys/win32/created_window.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/ui/terminal/win32/clipboard.h"
#include "platform/ui/terminal/win32/typed_character.h"

namespace lunesk {
namespace {

constexpr wchar_t kClassName[] = L"LuneskTerminal";
constexpr UINT_PTR kRefreshTimer = 1;
// Frames at most this often while text streams in.
constexpr UINT kRefreshIntervalMs = 40;
// Asks for the frame that follows a quiet spell.
constexpr UINT kRefreshMessage = WM_APP + 1;

LRESULT CALLBACK TerminalWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* view = static_cast<TerminalView*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  }
  TerminalView* view = TerminalView::FromHandle(window);
  if (!view) return ::DefWindowProcW(window, message, wparam, lparam);
  return view->OnMessage(window, message, wparam, lparam);
}

void RegisterOnce() {
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = TerminalWindowProc;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
    window_class.lpszClassName = kClassName;
    return ::RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
}

}  // namespace

TerminalView::TerminalView(HWND parent) {
  RegisterOnce();
  // The window procedure learns of this view before the first message.
  CheckCreated(::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 100, 100,
                                 parent, nullptr, ::GetModuleHandleW(nullptr), this));
  SetFont(font_name_, font_height_);
}

TerminalView::~TerminalView() {
  if (font_) ::DeleteObject(font_);
}

TerminalView* TerminalView::FromHandle(HWND window) {
  return reinterpret_cast<TerminalView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

std::string TerminalView::Text() const { return editor_.Model().Copy(editor_.Model().Begin(), editor_.Model().End()); }

std::string TerminalView::TextRange(TextOffset from, TextOffset to) const {
  const TerminalModel& model = editor_.Model();
  return model.Copy(model.PosAt(from), model.PosAt(to));
}

void TerminalView::SetText(std::string_view bytes) {
  editor_.SetText(bytes);
  ScheduleRefresh();
}

void TerminalView::Clear() {
  editor_.Clear();
  ScheduleRefresh();
}

void TerminalView::ReplaceSelection(std::string_view bytes) {
  editor_.ReplaceSelection(bytes);
  Changed();
}

void TerminalView::TypeCharacter(char c) {
  editor_.TypeCharacter(c);
  Changed();
}

void TerminalView::CopySelection() {
  if (SelLength() > 0) CopyToClipboard(window_, SelectedText());
}

void TerminalView::CutSelection() {
  CopySelection();
  DeleteSelection();
}

void TerminalView::Paste() {
  const std::optional<std::string> text = ClipboardText(window_);
  if (text && !text->empty()) ReplaceSelection(*text);
}

void TerminalView::DeleteSelection() {
  editor_.DeleteSelection();
  Changed();
}

void TerminalView::SelectAll() {
  editor_.SelectAll();
  Changed();
}

void TerminalView::SetCapacity(std::size_t bytes) {
  editor_.Model().SetCapacity(bytes);
  ScheduleRefresh();
}

// A frame after a quiet spell comes once the messages already waiting are
// handled, in the wake-up that brought its bytes, so that a byte coming
// alone (the echo of a typed key) shows at once. While bytes keep coming,
// frames keep their pace: the next falls due a frame's time after the last,
// however late in that time its bytes came.
void TerminalView::StartRefreshTimer() {
  const std::uint64_t now = ::GetTickCount64();
  const std::uint64_t due = last_frame_ + kRefreshIntervalMs;
  if (now >= due) {
    refresh_due_ = now;
    ::PostMessageW(window_, kRefreshMessage, 0, 0);
    return;
  }
  refresh_due_ = due;
  ::SetTimer(window_, kRefreshTimer, static_cast<UINT>(due - now), nullptr);
}

void TerminalView::RefreshIfOverdue() {
  if (::GetTickCount64() >= refresh_due_ + kRefreshIntervalMs) Refresh();
}

void TerminalView::RefreshNow() {
  if (refresh_pending_) Refresh();
}

void TerminalView::Refresh() {
  ::KillTimer(window_, kRefreshTimer);
  refresh_pending_ = false;
  last_frame_ = ::GetTickCount64();
  editor_.FollowEnd();
  SyncScrollBar();
  MoveSystemCaret();
  // At once, as a stream of posted messages would hold WM_PAINT back too.
  ::InvalidateRect(window_, nullptr, FALSE);
  ::UpdateWindow(window_);
}

// After a change of size or font every row may have moved.
void TerminalView::Relayout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  editor_.SetPage((client.right - 2 * kMargin) / cell_width_, client.bottom / row_height_);
  Refresh();
}

void TerminalView::Changed() {
  SyncScrollBar();
  MoveSystemCaret();
  ::InvalidateRect(window_, nullptr, FALSE);
}

void TerminalView::SyncScrollBar() {
  scale_ = ScrollScale(editor_.FindMaxTopRow());
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nPage = static_cast<UINT>(scale_.Page(static_cast<std::uint64_t>(editor_.PageRows())));
  // The last position a thumb reaches is nMax - nPage + 1: the last top row.
  info.nMax = scale_.Maximum() + static_cast<int>(info.nPage) - 1;
  info.nPos = scale_.PositionOf(editor_.FindTopRow());
  ::SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void TerminalView::ScrollToRow(std::uint64_t row) {
  editor_.ScrollToRow(row);
  Changed();
}

void TerminalView::OnScroll(int request) {
  const std::uint64_t top = editor_.FindTopRow();
  const std::uint64_t page = static_cast<std::uint64_t>(editor_.PageRows());
  switch (request) {
    case SB_LINEUP:
      return ScrollToRow(top > 0 ? top - 1 : 0);
    case SB_LINEDOWN:
      return ScrollToRow(top + 1);
    case SB_PAGEUP:
      return ScrollToRow(top > page ? top - page : 0);
    case SB_PAGEDOWN:
      return ScrollToRow(top + page);
    case SB_TOP:
      return ScrollToRow(0);
    case SB_BOTTOM:
      return ScrollToRow(editor_.FindMaxTopRow());
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(window_, SB_VERT, &info);
      return ScrollToRow(scale_.RowAt(info.nTrackPos));
    }
    default:
      return;
  }
}

void TerminalView::OnWheel(int delta) {
  wheel_delta_ += delta;
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int notches = wheel_delta_ / WHEEL_DELTA;
  if (notches == 0) return;
  wheel_delta_ -= notches * WHEEL_DELTA;
  const std::int64_t rows = lines == WHEEL_PAGESCROLL ? editor_.PageRows() : static_cast<std::int64_t>(lines);
  const std::int64_t top = static_cast<std::int64_t>(editor_.FindTopRow()) - notches * rows;
  ScrollToRow(top > 0 ? static_cast<std::uint64_t>(top) : 0);
}

// The text for those who read it through the window (accessibility tools):
// as much as fits, ended by a 0.
std::intptr_t TerminalView::CopyText(std::size_t room, wchar_t* buffer) const {
  if (room == 0 || !buffer) return 0;
  const std::wstring text = WideFromAnsi(Text());
  const std::size_t count = std::min(text.size(), room - 1);
  text.copy(buffer, count);
  buffer[count] = L'\0';
  return static_cast<LRESULT>(count);
}

std::intptr_t TerminalView::OnMessage(HWND window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
  window_ = window;  // the messages of its creation come before CreateWindowExW returns
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(window_, &paint);
      PaintBuffered(dc, paint.rcPaint);
      ::EndPaint(window_, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintTo(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_TIMER:
      if (wparam == kRefreshTimer) Refresh();
      return 0;
    case kRefreshMessage:
      RefreshNow();
      return 0;
    case WM_VSCROLL:
      OnScroll(LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wparam));
      return 0;
    case WM_GETDLGCODE:
      // Tab is left to the dialog navigation, which moves the focus.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR:
      OnChar(static_cast<wchar_t>(wparam));
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(static_cast<unsigned>(wparam))) return 0;
      break;
    case WM_LBUTTONDOWN:
      ::SetFocus(window_);
      ::SetCapture(window_);
      selecting_ = true;
      OnMouse(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), (wparam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (selecting_) OnMouse(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), true);
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (selecting_) {
        selecting_ = false;
        if (message == WM_LBUTTONUP) ::ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      SelectWordAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_CONTEXTMENU:
      ShowContextMenu(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      ::CreateCaret(window_, nullptr, 2, row_height_);  // hidden: see MoveSystemCaret
      MoveSystemCaret();
      ::InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      ::DestroyCaret();
      ::InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(WideFromAnsi(Text()).size());
    case WM_GETTEXT:
      return CopyText(wparam, reinterpret_cast<wchar_t*>(lparam));
    case WM_NCDESTROY: {
      const LRESULT result = ::DefWindowProcW(window_, message, wparam, lparam);
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      delete this;
      return result;
    }
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace lunesk
