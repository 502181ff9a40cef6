// The terminal view's window: its class, the text operations, and the
// coalesced refresh with the scroll bar.
#include "platform/ui/terminal/win32/terminal_view.h"

#include "platform/sys/win32/windows_api.h"

#include "platform/sys/win32/created_window.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/ui/terminal/frame_pacing.h"
#include "platform/ui/terminal/win32/clipboard.h"
#include "platform/ui/win32/wide_text.h"

namespace lunesk {
namespace {

constexpr wchar_t kClassName[] = L"LuneskTerminal";
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT_PTR kScrollBarTimer = 2;
// Asks for the frame that follows a quiet spell.
constexpr UINT kRefreshMessage = WM_APP + 1;

// CreateWindowExW passes the view along in lpCreateParams, and WM_NCCREATE stores it in the
// window's user data. Messages before that, or after WM_NCDESTROY has cleared it, find no view and
// get the default handling.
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
  // A static local runs the registration once however many views are made. A failure is not
  // reported here; it shows when CreateWindowExW cannot find the class.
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

// The TerminalHost base is constructed after the controller, so the controller's constructor may
// keep this reference but not call through it.
TerminalView::TerminalView(HWND parent) : TerminalController(static_cast<TerminalHost&>(*this)) {
  RegisterOnce();
  // The window procedure learns of this view before the first message.
  CheckCreated(::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 100, 100,
                                 parent, nullptr, ::GetModuleHandleW(nullptr), this));
  SetFont(font_name_, font_height_);
}

// Private, because the window owns the view: WM_NCDESTROY deletes it.
TerminalView::~TerminalView() {
  if (font_) ::DeleteObject(font_);
}

// Null before WM_NCCREATE and after WM_NCDESTROY. The window must be of this class, as another
// class's user data would be taken for a view.
TerminalView* TerminalView::FromHandle(HWND window) {
  return reinterpret_cast<TerminalView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TerminalView::PutOnClipboard(std::string_view bytes) { CopyToClipboard(window_, bytes); }

// The qualifier reaches the free function, which this member of the same name hides.
std::optional<std::string> TerminalView::ClipboardText() { return lunesk::ClipboardText(window_); }

// A frame due at once comes once the messages already waiting are handled.
void TerminalView::StartRefreshTimer() {
  const std::uint64_t now = ::GetTickCount64();
  pending_since_ = now;
  // A last_frame_ of 0 means no frame has been drawn yet, passed on as no elapsed time.
  const int delay = FrameDelayMs(
      last_frame_ == 0 ? std::nullopt : std::optional<std::int64_t>(static_cast<std::int64_t>(now - last_frame_)),
      frame_interval_ms_);
  refresh_due_ = now + static_cast<std::uint64_t>(delay);
  if (delay == 0) {
    ::PostMessageW(window_, kRefreshMessage, 0, 0);
  } else {
    ::SetTimer(window_, kRefreshTimer, static_cast<UINT>(delay), nullptr);
  }
}

void TerminalView::RefreshIfOverdue() {
  // Gives the timer or message one whole frame interval of grace beyond its due time before an
  // append draws the frame itself.
  if (::GetTickCount64() >= refresh_due_ + static_cast<std::uint64_t>(frame_interval_ms_)) Refresh();
}

// A posted refresh message may arrive after the frame was already drawn; with nothing pending it
// does nothing.
void TerminalView::RefreshNow() {
  if (refresh_pending_) Refresh();
}

void TerminalView::Refresh() {
  ::KillTimer(window_, kRefreshTimer);
  const std::uint64_t now = ::GetTickCount64();
  // A pending frame is dated back by an amount worked out from how long its bytes have waited; an
  // unprompted one counts from now.
  last_frame_ =
      now -
      static_cast<std::uint64_t>(
          refresh_pending_ ? FrameAnchorAgoMs(static_cast<std::int64_t>(now - pending_since_), frame_interval_ms_) : 0);
  const TextPos end = Model().End();
  // The bytes added since the last frame set the next interval. The comparison keeps the unsigned
  // difference from wrapping if the end has moved back.
  frame_interval_ms_ = FrameIntervalAfter(end >= frame_end_ ? end - frame_end_ : 0);
  frame_end_ = end;
  // From here the next append schedules a new frame instead of counting towards this one.
  refresh_pending_ = false;
  // Comes before the bar and the caret, which are placed by the top row this may change.
  Editor().FollowEnd();
  FollowScrollBar();
  MoveSystemCaret();
  // At once, as a stream of posted messages would hold WM_PAINT back too.
  ::InvalidateRect(window_, nullptr, FALSE);
  ::UpdateWindow(window_);
}

// After a change of size or font every row may have moved.
void TerminalView::Relayout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  // Only whole cells count: a client area 644 by 280 with 8 by 11 cells gives (644 - 4) / 8 = 80
  // columns and 25 rows. WM_SIZE can come before SetFont has run, so the cell sizes need their
  // nonzero defaults.
  Editor().SetPage((client.right - 2 * kMargin) / cell_width_, client.bottom / row_height_);
  Refresh();
  SyncScrollBar();  // a change of size moves the bar at once
}

// Unlike Refresh, this leaves the painting to the next WM_PAINT and a pending frame pending.
void TerminalView::Changed() {
  SyncScrollBar();
  MoveSystemCaret();
  ::InvalidateRect(window_, nullptr, FALSE);
}

void TerminalView::FollowScrollBar() {
  const int delay = bar_pace_.DelayMs(static_cast<std::int64_t>(::GetTickCount64()));
  if (delay == 0) return SyncScrollBar();
  // One catch-up timer serves all refreshes until it fires. If SetTimer fails the flag stays
  // false, and the next delayed refresh tries again.
  if (!bar_timer_set_)
    bar_timer_set_ =
        ::SetTimer(window_, kScrollBarTimer, static_cast<UINT>(ScrollBarPace::CatchUpMs(delay)), nullptr) != 0;
}

void TerminalView::SyncScrollBar() {
  // The bar is brought up to date below, so a waiting catch-up has nothing left to do.
  if (bar_timer_set_) ::KillTimer(window_, kScrollBarTimer);
  bar_timer_set_ = false;
  bar_pace_.Followed(static_cast<std::int64_t>(::GetTickCount64()));
  // Rebuilt on every sync, and kept because a thumb drag turns positions back into rows with the
  // same scale.
  scale_ = ScrollScale(Editor().FindMaxTopRow());
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL greys the bar instead of hiding it when all rows fit; hiding it would
  // widen the client area and wrap the text anew.
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nPage = static_cast<UINT>(scale_.Page(static_cast<std::uint64_t>(Editor().PageRows())));
  // The last position a thumb reaches is nMax - nPage + 1: the last top row.
  info.nMax = scale_.Maximum() + static_cast<int>(info.nPage) - 1;
  // With a Maximum() of 100 and a page of 25, nMax is 124, and the thumb stops at 124 - 25 + 1 =
  // 100.
  info.nPos = scale_.PositionOf(Editor().FindTopRow());
  ::SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void TerminalView::ScrollToRow(std::uint64_t row) {
  Editor().ScrollToRow(row);
  Changed();
}

void TerminalView::OnScroll(int request) {
  const std::uint64_t top = Editor().FindTopRow();
  const std::uint64_t page = static_cast<std::uint64_t>(Editor().PageRows());
  switch (request) {
    case SB_LINEUP:
      // Rows are unsigned, so going up stops at 0 explicitly here and in SB_PAGEUP; otherwise the
      // subtraction would wrap to a huge row.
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
      return ScrollToRow(Editor().FindMaxTopRow());
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The scroll message carries only 16 bits of position; nTrackPos gives the full value during
      // a drag.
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
  // Fine-grained wheels send parts of a notch (120), which add up here: three deltas of 50 make
  // 150, which scrolls one notch and keeps 30.
  wheel_delta_ += delta;
  // Stays 3 if the system setting cannot be read.
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int notches = wheel_delta_ / WHEEL_DELTA;
  if (notches == 0) return;
  wheel_delta_ -= notches * WHEEL_DELTA;
  const std::int64_t rows = lines == WHEEL_PAGESCROLL ? Editor().PageRows() : static_cast<std::int64_t>(lines);
  // Signed, so that it may go below zero: from row 2, one notch up by 3 rows gives -1, which
  // becomes row 0. A positive delta scrolls up.
  const std::int64_t top = static_cast<std::int64_t>(Editor().FindTopRow()) - notches * rows;
  ScrollToRow(top > 0 ? static_cast<std::uint64_t>(top) : 0);
}

// The text for those who read it through the window (accessibility tools):
// as much as fits, ended by a 0. One character a byte: only what fits is
// copied and converted.
std::intptr_t TerminalView::CopyText(std::size_t room, wchar_t* buffer) const {
  if (room == 0 || !buffer) return 0;
  // A room of 10 takes at most 9 bytes and leaves one place for the 0. Room 0 has returned above,
  // as room - 1 would wrap.
  const std::wstring text = ToWide(TextRange(TextOffset{0}, TextOffset{room - 1}));
  text.copy(buffer, text.size());
  buffer[text.size()] = L'\0';
  return static_cast<LRESULT>(text.size());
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
      if (wparam == kScrollBarTimer) SyncScrollBar();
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
      // A key not handled falls through to DefWindowProcW.
      if (OnKeyDown(static_cast<unsigned>(wparam))) return 0;
      break;
    case WM_LBUTTONDOWN:
      ::SetFocus(window_);
      ::SetCapture(window_);
      // The capture keeps mouse moves coming while the button is down, even outside the window, so
      // the selection can go on there.
      selecting_ = true;
      OnMouse(PositionAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)), (wparam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (selecting_) OnMouse(PositionAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)), true);
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (selecting_) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this case;
        // OnMouseReleased would otherwise run twice. Losing the capture to another window ends the
        // selection the same way.
        selecting_ = false;
        if (message == WM_LBUTTONUP) ::ReleaseCapture();
        OnMouseReleased();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(PositionAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)));
      return 0;
    case WM_CONTEXTMENU:
      // Screen coordinates, both -1 when the menu was asked for by keyboard.
      ShowContextMenu(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      ::CreateCaret(window_, nullptr, 2, row_height_);  // hidden: see MoveSystemCaret
      MoveSystemCaret();
      ::InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      // The system has one caret per message queue, so it is made on gaining the focus and given
      // up on losing it.
      focused_ = false;
      ::DestroyCaret();
      ::InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(Length());  // one character a byte
    case WM_GETTEXT:
      return CopyText(wparam, reinterpret_cast<wchar_t*>(lparam));
    case WM_NCDESTROY: {
      // The window's last message. The default handling runs while the view still exists, then the
      // user data is cleared so that no later message finds it.
      const LRESULT result = ::DefWindowProcW(window_, message, wparam, lparam);
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      // No member may be touched after this, which is why the result waits in a local variable.
      delete this;
      return result;
    }
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace lunesk
