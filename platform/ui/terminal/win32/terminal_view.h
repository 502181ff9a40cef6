#pragma once
// The terminal area on Win32: a window of our own class, painted with GDI,
// showing the terminal text word-wrapped with a vertical scroll bar. The
// window owns the view: destroying the window deletes it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/terminal/frame_pacing.h"
#include "platform/ui/terminal/scroll_scale.h"
#include "platform/ui/terminal/terminal_controller.h"

struct HWND__;
struct HDC__;
struct HFONT__;
struct tagRECT;

namespace lunesk {

// What it does is the TerminalController's; this window draws it, paces the
// frames, and gives it the clipboard and the menu.
class TerminalView : public TerminalController, private TerminalHost {
 public:
  // A child window of `parent`, hidden until shown. Throws when the system
  // cannot make it.
  explicit TerminalView(HWND__* parent);
  TerminalView(const TerminalView&) = delete;
  TerminalView& operator=(const TerminalView&) = delete;
  HWND__* Handle() const { return window_; }
  // The view behind one of its windows.
  static TerminalView* FromHandle(HWND__* window);

  TerminalController& Controller() { return *this; }
  const TerminalController& Controller() const { return *this; }
  std::size_t StoreBytes() const { return Model().MemoryBytes(); }

  // "Courier" is the system's fixed-pitch font of that name, or the nearest
  // fixed-pitch one.
  void SetFont(const std::string& family, int pixel_height);
  const std::string& FontName() const { return font_name_; }
  int FontPixelHeight() const { return font_height_; }
  // COLORREF values, 0x00BBGGRR.
  void SetColors(std::uint32_t background, std::uint32_t text);

  // Layout facts, for tests: those that lay the text out cost what has not
  // been laid out yet.
  int ColumnCount() const { return Editor().Columns(); }
  int VisibleRowCount() const { return Editor().PageRows(); }
  int CellWidth() const { return cell_width_; }
  int RowHeight() const { return row_height_; }
  std::uint64_t CountRows() { return Editor().CountRows(); }
  std::uint64_t FindTopRow() { return Editor().FindTopRow(); }
  const ScrollScale& Scale() const { return scale_; }
  // Runs a pending refresh now instead of at the timer.
  void RefreshNow();
  // Paints the client area into `dc` as the screen shows it.
  void PaintTo(HDC__* dc);

  // The window procedure's work, message by message, from the first one on.
  std::intptr_t OnMessage(HWND__* window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

 private:
  static constexpr int kMargin = 2;

  ~TerminalView();
  // TerminalHost.
  void Edited() override { Changed(); }
  void Moved() override { Changed(); }
  void RefreshSoon(bool) override { ScheduleRefresh(); }
  void PutOnClipboard(std::string_view bytes) override;
  std::optional<std::string> ClipboardText() override;

  void ScheduleRefresh() {
    if (refresh_pending_) {
      // Received bytes come one append each: the clock is looked at only
      // now and then, not once a byte.
      if (++appends_pending_ % kAppendsPerClockLook == 0) RefreshIfOverdue();
      return;
    }
    refresh_pending_ = true;
    appends_pending_ = 0;
    StartRefreshTimer();
  }
  static constexpr unsigned kAppendsPerClockLook = 4096;
  unsigned appends_pending_ = 0;
  void StartRefreshTimer();
  // A stream of posted messages holds the timer back; appends then refresh.
  void RefreshIfOverdue();
  void Refresh();
  void Relayout();
  // The scroll bar after a refresh: now, or at its pace (ScrollBarPace).
  void FollowScrollBar();
  void SyncScrollBar();
  void Changed();  // after an edit or a move: the bar and the pixels follow
  void ScrollToRow(std::uint64_t row);
  void OnScroll(int request);
  void OnWheel(int delta);
  void OnChar(wchar_t c);
  bool OnKeyDown(unsigned key);
  void ShowContextMenu(int x, int y);
  void PaintBuffered(HDC__* dc, const tagRECT& area);
  void Paint(HDC__* dc, int width, int height);
  void PaintCaret(HDC__* dc);
  // The caret's top left pixel; false when it is out of sight.
  bool CaretPlace(int& x, int& y);
  void MoveSystemCaret();
  std::intptr_t CopyText(std::size_t room, wchar_t* buffer) const;
  TextPos PositionAt(int x, int y);

  HWND__* window_ = nullptr;
  HFONT__* font_ = nullptr;
  std::string font_name_ = "Courier";
  int font_height_ = 11;
  int cell_width_ = 8;
  int row_height_ = 11;
  int ascent_ = 9;
  std::uint32_t background_ = 0x000000;
  std::uint32_t text_color_ = 0x00FF00;
  ScrollScale scale_;
  bool refresh_pending_ = false;
  std::uint64_t refresh_due_ = 0;             // tick count
  std::uint64_t last_frame_ = 0;              // tick count
  std::uint64_t pending_since_ = 0;           // tick count of the bytes of the frame to come
  int frame_interval_ms_ = kFrameIntervalMs;  // the pace of frames while text streams in
  ScrollBarPace bar_pace_;
  bool bar_timer_set_ = false;  // the scroll bar catching up with a stream
  TextPos frame_end_;           // the text's end at the last frame
  int wheel_delta_ = 0;
  bool focused_ = false;
  bool selecting_ = false;  // the left button is down in the text
};

}  // namespace lunesk
