// The main window on Win32 under Wine: the real TForm1 read back through the
// window API (classes, places, texts), and keys sent the way they travel, as
// messages to the window that holds the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/win32/message_loop.h"
#include "settings/settings_file.h"
#include "tests/support/scratch_dir.h"
#include "tests/ui/posted_tasks.h"
#include "tests/ui/win32/main_window_fixture.h"

namespace lunesk {

namespace {

TEST_F(MainWindow, IsBuiltAsDesigned) {
  HWND form = Form1->Widget();
  EXPECT_EQ(TextOf(form), L"ASCII / HEX SERIAL TERMINAL");
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, 520);
  EXPECT_EQ(client.bottom, 415);
  struct Row {
    TControl* control;
    const wchar_t* window_class;
    RECT place;  // left, top, width, height
    const wchar_t* text;
  };
  const Row roster[] = {
      {Form1->Memo1, L"LuneskTerminal", {0, 0, 412, 415}, L""},
      {Form1->Panel2, L"LuneskPanel", {412, 0, 108, 415}, L""},
      {Form1->Panel1, L"LuneskPanel", {1, 1, 106, 232}, L""},
      {Form1->Panel3, L"LuneskPanel", {1, 233, 106, 181}, L""},
      {Form1->cb1, L"ComboBox", {16, 24, 73, 21}, L"COM1"},
      {Form1->cb2, L"ComboBox", {16, 72, 73, 21}, L"9600"},
      {Form1->cb3, L"ComboBox", {16, 120, 73, 21}, L"8"},
      {Form1->cb4, L"ComboBox", {16, 168, 73, 21}, L"1"},
      {Form1->chbx3, L"Button", {16, 152, 73, 17}, L"Connected"},
      {Form1->chbx1, L"Button", {16, 7, 80, 17}, L"Echo ON"},
      {Form1->Chbx2, L"Button", {16, 31, 80, 17}, L"HEX mode"},
      {Form1->chbx4, L"Button", {16, 128, 73, 17}, L"AutoConn"},
      {Form1->Edit1, L"Edit", {16, 80, 41, 21}, L""},
      {Form1->Button1, L"Button", {64, 80, 25, 25}, L"->"},
      {Form1->Bevel1, L"Static", {8, 120, 89, 57}, L""},
      {Form1->Bevel2, L"Static", {8, 56, 89, 57}, L""},
  };
  for (const Row& row : roster) {
    const std::wstring caption = TextOf(row.control->Widget());  // one string: its begin and end
    SCOPED_TRACE(std::string(caption.begin(), caption.end()));
    HWND window = row.control->Widget();
    EXPECT_EQ(ClassOf(window), row.window_class);
    const RECT place = PlaceOf(window);
    EXPECT_EQ(place.left, row.place.left);
    EXPECT_EQ(place.top, row.place.top);
    EXPECT_EQ(place.right, row.place.right);
    EXPECT_EQ(place.bottom, row.place.bottom);
    EXPECT_EQ(TextOf(window), row.text);
  }
  // Captions sit where designed, as wide as their text.
  for (TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5}) {
    EXPECT_EQ(ClassOf(label->Widget()), L"Static");
    EXPECT_GT(PlaceOf(label->Widget()).right, 10);
    EXPECT_EQ(PlaceOf(label->Widget()).bottom, 13);
  }
  EXPECT_EQ(TextOf(Form1->Label3->Widget()), L"BaudRate");
  EXPECT_EQ(GetWindowLongW(Form1->cb1->Widget(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(GetWindowLongW(Form1->cb2->Widget(), GWL_STYLE) & 3, CBS_DROPDOWN);
}

TEST_F(MainWindow, TakesTheDefaultSizeAtFirstActivationAndFollowsResizing) {
  ShowAndSettle();
  EXPECT_EQ(Form1->Width(), 515);
  EXPECT_EQ(Form1->Height(), 420);
  EXPECT_TRUE(Form1->Memo1->Focused());
  SetWindowPos(Form1->Widget(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  RECT client{};
  GetClientRect(Form1->Widget(), &client);
  EXPECT_EQ(PlaceOf(Form1->Memo1->Widget()).right, client.right - 108);
  EXPECT_EQ(PlaceOf(Form1->Panel2->Widget()).right, 108);
  EXPECT_EQ(PlaceOf(Form1->Panel3->Widget()).bottom, 181);
  EXPECT_EQ(PlaceOf(Form1->Panel1->Widget()).bottom, client.bottom - 2 - 181);
}

TEST_F(MainWindow, TabFollowsTheDesignedOrderBothWays) {
  ShowAndSettle();
  const std::vector<TControl*> order = {Form1->Memo1,   Form1->cb1,   Form1->cb2,   Form1->cb3,
                                        Form1->cb4,     Form1->chbx3, Form1->chbx1, Form1->Edit1,
                                        Form1->Button1, Form1->Chbx2, Form1->chbx4, Form1->Memo1};
  for (std::size_t i = 1; i < order.size(); ++i) {
    PressKey(VK_TAB);
    EXPECT_TRUE(order[i]->Focused()) << "step " << i;
  }
  HoldShift(true);
  for (std::size_t i = order.size() - 1; i-- > 0;) {
    PressKey(VK_TAB);
    EXPECT_TRUE(order[i]->Focused()) << "back to " << i;
  }
  HoldShift(false);
  EXPECT_EQ(Form1->Memo1->Text(), "");  // Tab typed nothing
}

TEST_F(MainWindow, TypedKeysReachOnKeyPress) {
  ShowAndSettle();
  Form1->chbx1->SetChecked(true);  // echo: what the terminal area sends shows in it
  ASSERT_TRUE(Form1->Memo1->Focused());
  PressKey('H');
  PressKey('I');
  PressKey(VK_RETURN);
  EXPECT_EQ(Form1->Memo1->Text(), "hi\r");

  Form1->Edit1->SetFocus();
  Type("ab g1c");
  EXPECT_EQ(Form1->Edit1->Text(), "AB");  // upper case, hex digits only, two at most
  Type("\r");
  EXPECT_EQ(Form1->Edit1->Text(), "");
  EXPECT_EQ(Form1->Memo1->Text(), "hi\r\xAB");

  Form1->cb2->SetFocus();  // selects the box's whole text, which typing replaces
  Type("x5");
  EXPECT_EQ(Form1->cb2->Text(), "5");  // digits only; the edit told the component
  EXPECT_EQ(Form1->VaComm1->UserBaudrate(), 5);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindow, ClicksAndPicksRunTheirHandlers) {
  ShowAndSettle();
  Form1->Edit1->SetText("12");
  Click(Form1->Edit1->Widget());
  EXPECT_EQ(Form1->Edit1->Text(), "");  // a click empties the box

  Click(Form1->Chbx2->Widget());
  EXPECT_TRUE(Form1->Chbx2->Checked());
  EXPECT_TRUE(Form1->Memo1->Focused());  // its handler hands the focus back

  Form1->cb3->SetItemIndex(1);  // from code: no OnChange
  EXPECT_EQ(Form1->VaComm1->Databits(), db8);
  Form1->cb3->SetFocus();
  PressKey(VK_DOWN);  // the user's pick
  EXPECT_EQ(Form1->cb3->Text(), "6");
  EXPECT_EQ(Form1->VaComm1->Databits(), db6);
}

TEST_F(MainWindow, ClosingWritesTheSettingsAndEndsTheRun) {
  ShowAndSettle();
  PostMessageW(Form1->Widget(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  std::ifstream file(dir_.Path() + "/Brisko.ini");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("Width=515"), std::string::npos) << text.str();
  EXPECT_FALSE(IsWindowVisible(Form1->Widget()));
}

// A folder where the settings file should be: no save can succeed. Each
// close request shows the error and asks; No keeps the window, and the next
// request asks again; Yes ends the run.
TEST_F(MainWindow, AFailedSaveAsksWhetherToCloseWithoutTheSettings) {
  ASSERT_TRUE(
      CreateDirectoryW(std::wstring(dir_.Path().begin(), dir_.Path().end()).append(L"\\Brisko.ini").c_str(), nullptr));
  ShowAndSettle();
  for (int request = 1; request <= 2; ++request) {
    SCOPED_TRACE("close request " + std::to_string(request));
    PostMessageW(Form1->Widget(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(Pump());
    EXPECT_TRUE(IsWindowVisible(Form1->Widget()));
    ASSERT_EQ(boxes_.size(), 2u * request);
    EXPECT_EQ(boxes_[boxes_.size() - 2].rfind("Unable to write to ", 0), 0u) << boxes_[boxes_.size() - 2];
    EXPECT_NE(boxes_[boxes_.size() - 2].find("Brisko.ini."), std::string::npos);
    EXPECT_EQ(boxes_.back(), "Close without saving the settings?");
  }
  answer_yes_ = true;
  PostMessageW(Form1->Widget(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  EXPECT_FALSE(IsWindowVisible(Form1->Widget()));
  EXPECT_EQ(boxes_.size(), 6u);
}

// A drive's root folder ends in its separator already.
TEST_F(MainWindow, InARootFolderTheSettingsPathHasOneSeparator) {
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
  TForm1 started_there;
  EXPECT_EQ(SettingsFileName, "C:\\Brisko.ini");
}

// The system's question box: Yes and No, No the default; the button
// pressed is the answer.
HWND FindQuestionBox() {
  HWND box = FindWindowW(L"#32770", L"Lunesk");
  return box && IsWindowVisible(box) ? box : nullptr;
}

UINT_PTR question_timer = 0;
int question_answer = 0;
bool question_seen = false;
bool question_no_is_default = false;

void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = FindQuestionBox();
  if (!box) return;
  KillTimer(nullptr, question_timer);
  question_seen =
      GetDlgItem(box, IDYES) != nullptr && GetDlgItem(box, IDNO) != nullptr && GetDlgItem(box, IDOK) == nullptr;
  question_no_is_default = (GetWindowLongW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(question_answer, BN_CLICKED), 0);
}

TEST_F(MainWindow, TheQuestionBoxAnswersYesOrNo) {
  auto recording = SetMessagePresenter(nullptr);
  for (const int button : {IDYES, IDNO}) {
    SCOPED_TRACE(button == IDYES ? "Yes" : "No");
    question_answer = button;
    question_seen = question_no_is_default = false;
    question_timer = SetTimer(nullptr, 0, 20, AnswerQuestion);
    EXPECT_EQ(AskYesNo("Close without saving the settings?"), button == IDYES);
    EXPECT_TRUE(question_seen) << "no box with Yes and No only";
    EXPECT_TRUE(question_no_is_default);
  }
  SetMessagePresenter(std::move(recording));
}

RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

RECT OuterRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

bool Within(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// What a box showed of its place among the windows, seen from its own loop.
struct BoxPlace {
  bool seen = false;
  HWND owner = nullptr;
  bool form_enabled = true;
  bool above_form_after_click = false;
  RECT box{};
};
UINT_PTR place_timer = 0;
HWND place_form = nullptr;
BoxPlace box_place;

// True when `upper` comes before `lower` going down the z-order.
bool Above(HWND upper, HWND lower) {
  for (HWND below = GetWindow(upper, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
    if (below == lower) return true;
  return false;
}

// Notes the box's owner, then brings the form to the front, as a click on its
// title bar does, and notes whether the box is still above it; answers No.
void CALLBACK NoteBoxPlace(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = FindQuestionBox();
  if (!box) return;
  KillTimer(nullptr, place_timer);
  box_place.seen = true;
  box_place.owner = GetWindow(box, GW_OWNER);
  box_place.form_enabled = IsWindowEnabled(place_form);
  GetWindowRect(box, &box_place.box);
  SetWindowPos(place_form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  box_place.above_form_after_click = Above(box, place_form);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
}

// The box belongs to the window in use: that window takes no input while
// the box is up, and bringing it to the front keeps the box above it, so the
// box cannot hide behind a window that waits for it. Still centred on the
// screen.
TEST_F(MainWindow, TheBoxIsOwnedByTheActiveWindowAndStaysAboveIt) {
  ShowAndSettle();
  auto recording = SetMessagePresenter(nullptr);
  place_form = Form1->Widget();
  box_place = {};
  place_timer = SetTimer(nullptr, 0, 20, NoteBoxPlace);
  EXPECT_FALSE(AskYesNo("Close without saving the settings?"));
  SetMessagePresenter(std::move(recording));
  ASSERT_TRUE(box_place.seen);
  EXPECT_EQ(box_place.owner, Form1->Widget());
  EXPECT_FALSE(box_place.form_enabled);
  EXPECT_TRUE(box_place.above_form_after_click);
  EXPECT_TRUE(IsWindowEnabled(Form1->Widget())) << "the form stays disabled after the answer";
  const RECT work = WorkArea(Form1->Widget());
  EXPECT_NEAR((box_place.box.left + box_place.box.right) / 2.0, (work.left + work.right) / 2.0, 1);
  EXPECT_NEAR((box_place.box.top + box_place.box.bottom) / 2.0, (work.top + work.bottom) / 2.0, 1);
}

// Maximised and closed, the window saves its maximised size; the next run
// shows a normal window of that size, as far as the work area has room for
// it, all of it within the work area.
TEST_F(MainWindow, AWindowClosedMaximisedComesBackWithinTheWorkArea) {
  ShowAndSettle();
  ShowWindow(Form1->Widget(), SW_MAXIMIZE);
  Pump();
  const RECT maximised = OuterRect(Form1->Widget());
  ASSERT_GT(maximised.right - maximised.left, 515);
  PostMessageW(Form1->Widget(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Pump());
  EndApplication();

  StartApplication();
  ShowAndSettle();
  const RECT area = WorkArea(Form1->Widget());
  const RECT shown = OuterRect(Form1->Widget());
  EXPECT_TRUE(Within(shown, area)) << shown.left << "," << shown.top << " to " << shown.right << "," << shown.bottom;
  EXPECT_EQ(shown.right - shown.left, std::min(maximised.right - maximised.left, area.right - area.left));
  EXPECT_EQ(shown.bottom - shown.top, std::min(maximised.bottom - maximised.top, area.bottom - area.top));
  EXPECT_FALSE(IsZoomed(Form1->Widget()));
}

// A size that fits the work area is kept whole: the window moves left (or
// up) only as far as it must, and keeps the edge that fits where it stands.
TEST_F(MainWindow, ASizeNearTheWorkAreaMovesTheWindowRatherThanShrinkingIt) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int width = area.right - area.left - 2;
  WriteSettings("[Dimensions]\nWidth=" + std::to_string(width) + "\nHeight=430\n");
  RECT centred{};
  const TNotifyEvent load = Form1->OnActivate;
  Form1->OnActivate = [&](TObject* sender) {
    centred = OuterRect(Form1->Widget());
    load(sender);
  };
  ShowAndSettle();
  const RECT shown = OuterRect(Form1->Widget());
  EXPECT_EQ(shown.right - shown.left, width);
  EXPECT_EQ(shown.bottom - shown.top, 430);
  EXPECT_EQ(shown.right, area.right);
  EXPECT_EQ(shown.top, centred.top);
}

// The taskbar entry: a top-level window of no size, captioned with the
// application title, that owns the form; what the taskbar does to it (bring
// it forward, minimise and restore it, close it) reaches the form.
TEST_F(MainWindow, AnApplicationWindowOwnsTheFormAndCarriesTheTitle) {
  ShowAndSettle();
  HWND form = Form1->Widget();
  HWND entry = GetWindow(form, GW_OWNER);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(TextOf(entry), L"Lunesk");
  EXPECT_EQ(TextOf(form), L"ASCII / HEX SERIAL TERMINAL");
  EXPECT_EQ(GetAncestor(entry, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetWindow(entry, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(entry));
  const RECT entry_rect = OuterRect(entry);
  EXPECT_EQ(entry_rect.right - entry_rect.left, 0);
  EXPECT_EQ(entry_rect.bottom - entry_rect.top, 0);
  EXPECT_EQ(GetActiveWindow(), form);

  SetActiveWindow(entry);
  Pump();
  EXPECT_EQ(GetActiveWindow(), form) << "the entry hands the activation to the form";
  EXPECT_TRUE(Form1->Memo1->Focused());

  SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_TRUE(IsIconic(entry));
  EXPECT_FALSE(IsWindowVisible(form));
  SendMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(form));
  EXPECT_EQ(GetActiveWindow(), form);
  EXPECT_EQ(Form1->Width(), 515) << "the form keeps its size through the minimising";

  PostMessageW(entry, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump()) << "the entry's close command closes the form and ends the run";
  std::ifstream file(dir_.Path() + "/Brisko.ini");
  EXPECT_TRUE(file.good()) << "the close saved the settings";
}

// A task handed to the GUI thread from another thread runs on the GUI thread.
TEST_F(MainWindow, PostedTasksRunOnTheGuiThread) {
  PostedTaskNotes tasks(*Application);
  for (int round = 0; round < 20 && !tasks.AllRan(); ++round) Pump();
  EXPECT_EQ(tasks.runs, 1);
  EXPECT_TRUE(tasks.all_on_gui);
}

}  // namespace

}  // namespace lunesk
