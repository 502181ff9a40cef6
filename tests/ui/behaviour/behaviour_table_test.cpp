// One table of what the user sees the terminal area and the pick list do,
// run on every platform through its driver: a behaviour that differs
// between the platforms fails here on one of them. The text is Windows-1252.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sys/current_directory.h"
#include "platform/sys/path_separator.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"
#include "platform/ui/terminal/terminal_text_save.h"
#include "tests/support/scratch_dir.h"
#include "tests/ui/behaviour/behaviour_driver.h"

namespace lunesk {

namespace {

using Act = std::function<void(BehaviourDriver&)>;

// One row holds the state before, the act, and the state expected after. Rows run in order on one
// shared form, so each sets text, selection, clipboard, focus and key handler anew. Offsets count
// bytes, and a "\r\n" counts as two: Enter at the end of "ab" leaves the caret at 4.
struct MemoCase {
  const char* name;
  const char* text;  // before, the caret at the end unless `select` says
  std::size_t sel_start;
  std::size_t sel_length;
  Act act;
  const char* text_after;
  std::size_t sel_start_after;
  std::size_t sel_length_after;
  const char* seen;       // what OnKeyPress saw, in order
  const char* clipboard;  // after, UTF-8; nullptr: not looked at
  // Only the row where Tab moves the focus on gives another value.
  char focus_after = 'm';
};

// The act keeps the view, not a copy of the characters, and runs long after this call returns.
// What it points to must live as long as the act, as the string literals in the tables do.
Act Typing(std::u32string_view characters) {
  return [characters](BehaviourDriver& d) { d.Type(characters); };
}
// Captured by value, since the parameters are gone when the act runs.
Act Pressing(DriverKey key, bool shift = false, bool ctrl = false) {
  return [=](BehaviourDriver& d) { d.Press(key, shift, ctrl); };
}
Act Ctrl(char letter) {
  return [=](BehaviourDriver& d) { d.PressCtrl(letter); };
}
Act Menu(char access_key) {
  return [=](BehaviourDriver& d) { d.PickFromMenu(access_key); };
}
// The clipboard is filled inside the act, not before it, because the test empties the clipboard
// while it sets up each row. `then` is copied into the closure, while `utf8` stays a pointer and
// must outlive the act.
Act WithClipboard(const char* utf8, const Act& then) {
  return [=](BehaviourDriver& d) {
    d.SetClipboard(utf8);
    then(d);
  };
}

// Stands for "behind the last byte": the largest size_t, which no real offset reaches. The test
// swaps it for the length of the text.
constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

// Building the table only stores the acts; no driver is touched until one is called. Keys that
// make a character, Ctrl with a letter included, show up in `seen`; caret keys and menu picks
// leave it empty. Positions can be worked out by hand: Shift+Ctrl+End from 1 in the six bytes
// "ab\r\ncd" selects 6 - 1 = 5, and Down from 1 in "abc\r\nabc" lands at 5 + 1 = 6.
const MemoCase kMemoCases[] = {
    // Typed characters: the code page's byte, '?' for one outside it.
    {"letters", "", kEnd, 0, Typing(U"abc"), "abc", 3, 0, "abc", nullptr},
    {"outside the code page", "", kEnd, 0, Typing(U"x\u03A9y\u4E2Dz"), "x?y?z", 5, 0, "x?y?z", nullptr},
    {"in the code page", "", kEnd, 0, Typing(U"\u00E9\u20AC"), "\xE9\x80", 2, 0, "\xE9\x80", nullptr},
    {"beyond 16 bits", "", kEnd, 0, Typing(U"a\U0001F600b"), "a?b", 3, 0, "a?b", nullptr},
    {"typing replaces the selection", "hello", 1, 3, Typing(U"E"), "hEo", 2, 0, "E", nullptr},
    {"Enter", "ab", kEnd, 0, Pressing(DriverKey::kEnter), "ab\r\n", 4, 0, "\r", nullptr},
    {"Backspace", "abc", kEnd, 0, Pressing(DriverKey::kBackspace), "ab", 2, 0, "\b", nullptr},
    {"Backspace over a line break", "a\r\nb", 3, 0, Pressing(DriverKey::kBackspace), "ab", 1, 0, "\b", nullptr},
    {"Escape types nothing", "ab", kEnd, 0, Pressing(DriverKey::kEscape), "ab", 2, 0, "\x1B", nullptr},
    {"Ctrl+A selects all", "one two", 2, 0, Ctrl('a'), "one two", 0, 7, "\x01", nullptr},
    {"Ctrl+C copies", "one two", 4, 3, Ctrl('c'), "one two", 4, 3, "\x03", "two"},
    {"Ctrl+X cuts", "one two", 0, 4, Ctrl('x'), "two", 0, 0, "\x18", "one "},
    {"Ctrl+V pastes, '?' for what the code page lacks", "ab", 1, 0, WithClipboard("\xC3\xA9\xE4\xB8\xAD", Ctrl('v')),
     "a\xE9?b", 3, 0, "\x16", nullptr},
    {"other Ctrl letters type nothing", "ab", kEnd, 0, Ctrl('q'), "ab", 2, 0, "\x11", nullptr},
    // Caret and selection keys.
    {"Left", "abc", kEnd, 0, Pressing(DriverKey::kLeft), "abc", 2, 0, "", nullptr},
    {"Shift+Left", "abc", kEnd, 0, Pressing(DriverKey::kLeft, true), "abc", 2, 1, "", nullptr},
    {"Right ends a selection", "abc", 0, 2, Pressing(DriverKey::kRight), "abc", 3, 0, "", nullptr},
    {"Home", "ab\r\ncd", kEnd, 0, Pressing(DriverKey::kHome), "ab\r\ncd", 4, 0, "", nullptr},
    {"Ctrl+Home", "ab\r\ncd", kEnd, 0, Pressing(DriverKey::kHome, false, true), "ab\r\ncd", 0, 0, "", nullptr},
    {"Shift+Ctrl+End", "ab\r\ncd", 1, 0, Pressing(DriverKey::kEnd, true, true), "ab\r\ncd", 1, 5, "", nullptr},
    {"Up keeps the column", "abc\r\nabc", kEnd, 0, Pressing(DriverKey::kUp), "abc\r\nabc", 3, 0, "", nullptr},
    {"Down", "abc\r\nabc", 1, 0, Pressing(DriverKey::kDown), "abc\r\nabc", 6, 0, "", nullptr},
    {"Delete", "abc", 1, 0, Pressing(DriverKey::kDelete), "ac", 1, 0, "", nullptr},
    {"Shift+Delete cuts", "abc", 0, 2, Pressing(DriverKey::kDelete, true), "c", 0, 0, "", "ab"},
    {"Ctrl+Insert copies", "abc", 1, 2, Pressing(DriverKey::kInsert, false, true), "abc", 1, 2, "", "bc"},
    {"Shift+Insert pastes", "abc", 1, 0, WithClipboard("XY", Pressing(DriverKey::kInsert, true)), "aXYbc", 3, 0, "",
     nullptr},
    // The context menu.
    {"menu Cut", "abc", 0, 1, Menu('t'), "bc", 0, 0, "", "a"},
    {"menu Copy", "abc", 1, 1, Menu('c'), "abc", 1, 1, "", "b"},
    {"menu Paste", "abc", kEnd, 0, WithClipboard("d\xE2\x82\xAC", Menu('p')), "abcd\x80", 5, 0, "", nullptr},
    {"menu Delete", "abc", 1, 2, Menu('d'), "a", 1, 0, "", nullptr},
    {"menu Select All", "abc", 1, 0, Menu('a'), "abc", 0, 3, "", nullptr},
    // Tabs: Tab moves the focus on; Ctrl+I is a character and types nothing.
    {"Tab", "ab", kEnd, 0, Pressing(DriverKey::kTab), "ab", 2, 0, "", nullptr, 'l'},
    {"Ctrl+I", "ab", kEnd, 0, Ctrl('i'), "ab", 2, 0, "\t", nullptr},
    {"a tab in the text is kept", "a", kEnd, 0, WithClipboard("\tb", Ctrl('v')), "a\tb", 3, 0, "\x16", nullptr},
};

// Each test gets a form of its own, so focus, enabled states and texts do not leak from one test
// to the next. Cases inside one test share that form unless the test replaces the driver, as
// ThePickList does.
class Behaviour : public testing::Test {
 protected:
  void SetUp() override { driver = MakeBehaviourDriver(); }
  void TearDown() override { driver.reset(); }
  std::unique_ptr<BehaviourDriver> driver;
};

TEST_F(Behaviour, TheTerminalArea) {
  for (const MemoCase& c : kMemoCases) {
    SCOPED_TRACE(c.name);
    TMemo& memo = driver->Memo();
    std::string seen;
    // The handler holds a reference to `seen`, which dies with this pass of the loop. It is
    // therefore taken off again at the end of the pass.
    memo.OnKeyPress = [&](TObject*, unsigned char& key) { seen.push_back(static_cast<char>(key)); };
    memo.SetText(c.text);
    // The length can only be asked for once the row's text is in the memo, so SetText comes first.
    memo.SetSelStart(c.sel_start == kEnd ? memo.GetTextLen() : c.sel_start);
    memo.SetSelLength(c.sel_length);
    // Without this, a text copied by an earlier row could pass for the result of this one.
    driver->SetClipboard("");
    memo.SetFocus();
    // Both drivers send keys to whatever holds the focus at that moment, so the focus change has
    // to be handled before the act starts.
    driver->Settle();
    c.act(*driver);
    driver->Settle();
    EXPECT_EQ(memo.Text(), c.text_after);
    EXPECT_EQ(memo.SelStart(), c.sel_start_after);
    EXPECT_EQ(memo.SelLength(), c.sel_length_after);
    EXPECT_EQ(seen, c.seen);
    if (c.clipboard) {
      EXPECT_EQ(driver->Clipboard(), c.clipboard);
    }
    EXPECT_EQ(driver->Focused(), c.focus_after);
    memo.OnKeyPress = nullptr;
  }
}

// The handler gets the key by reference, and what it leaves there is what the memo acts on.
// Starting from "12", 'a' goes in as 'b', 'x' becomes 0 and is dropped, and 'c' passes, which
// gives "12bc". The Backspace is zeroed too, so nothing is taken away again.
TEST_F(Behaviour, OnKeyPressChangesOrDiscardsTheTypedKey) {
  TMemo& memo = driver->Memo();
  memo.OnKeyPress = [](TObject*, unsigned char& key) {
    if (key == 'a') key = 'b';
    if (key == 'x' || key == '\b') key = 0;
  };
  memo.SetText("12");
  memo.SetSelStart(2);
  memo.SetFocus();
  driver->Settle();
  driver->Type(U"axc");
  driver->Press(DriverKey::kBackspace);
  driver->Settle();
  EXPECT_EQ(memo.Text(), "12bc");
  memo.OnKeyPress = nullptr;
}

// Six characters must give six keys. The omega and the emoji each become one '?', the emoji too
// although it takes two UTF-16 units. The e acute is the single byte 0xE9 in the box's text and
// the two bytes 0xC3 0xA9 in the UTF-8 read back from the screen.
TEST_F(Behaviour, AnEditBoxHoldsWhatItsOnKeyPressSaw) {
  TEdit& edit = driver->Edit();
  std::string seen;
  edit.OnKeyPress = [&](TObject*, unsigned char& key) { seen.push_back(static_cast<char>(key)); };
  edit.SetFocus();
  driver->Settle();
  driver->Type(U"x\u03A9y\u00E9\U0001F600z");
  driver->Settle();
  EXPECT_EQ(seen, "x?y\xE9?z");
  EXPECT_EQ(edit.Text(), "x?y\xE9?z");
  EXPECT_EQ(driver->EditShows(), "x?y\xC3\xA9?z");
  edit.OnKeyPress = nullptr;
}

// Each kind of line end the terminal area holds leaves it as the platform's
// own, by every way of copying; the text held keeps its line ends.
TEST_F(Behaviour, CopiedTextEndsItsLinesAsThePlatformDoes) {
  // Copying must leave the memo as it was, with all three kinds of line end; cutting leaves only
  // the two markers around the selection.
  struct CopyCase {
    const char* name;
    Act copy;
    const char* text_after;
  };
  const CopyCase cases[] = {
      {"Ctrl+Insert", Pressing(DriverKey::kInsert, false, true), "<a\r\nb\rc\nd>"},
      {"Ctrl+C", Ctrl('c'), "<a\r\nb\rc\nd>"},
      {"menu Copy", Menu('c'), "<a\r\nb\rc\nd>"},
      {"Shift+Delete", Pressing(DriverKey::kDelete, true), "<>"},
      {"menu Cut", Menu('t'), "<>"},
  };
  // The expected text is built from the platform's line end: "a\nb\nc\nd" where that is "\n", and
  // "a\r\nb\r\nc\r\nd" where it is "\r\n".
  const std::string eol = driver->CopiedLineEnd();
  std::string copied = "a";
  copied.append(eol).append("b").append(eol).append("c").append(eol).append("d");
  TMemo& memo = driver->Memo();
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    memo.SetText("<a\r\nb\rc\nd>");
    // Behind the '<', so that the markers prove that nothing but the selection is copied or cut.
    memo.SetSelStart(1);
    memo.SetFocus();
    driver->Settle();
    driver->Press(DriverKey::kEnd, true, true);  // the selection up to "d"
    // The key before selected to the end of the text, offsets 1 to 10. This takes the '>' back out
    // and leaves the 8 bytes from 1 to 9.
    driver->Press(DriverKey::kLeft, true);
    c.copy(*driver);
    driver->Settle();
    EXPECT_EQ(driver->Clipboard(), copied);
    EXPECT_EQ(memo.Text(), c.text_after);
  }
}

// Opened as binary so that line ends arrive as they stand in the file. A file that cannot be
// opened gives an empty string, which the callers' comparisons then report.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(Behaviour, SaveAsWritesTheStoreByteForByte) {
  // Each byte value but zero, 255 in all, so that any conversion on the way to the file shows.
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  // More than one slice, with a line end across the slices' border.
  std::string text = all + "\r\n\n\r" + all;
  // The text is 255 + 4 + 255 = 514 bytes so far. The padding brings it to kSaveSliceBytes - 1,
  // which makes '\r' the last byte of the first slice and '\n' the first of the second. The slice
  // must be larger than 514 bytes, or the unsigned subtraction wraps around.
  text += std::string(kSaveSliceBytes - text.size() - 1, 'x') + "\r\n" + all;
  driver->Memo().SetText(text);
  ScratchDir dir("behaviour");
  const std::string path = dir.Path("terminal.txt");
  BehaviourDriver::SaveOutcome saved = driver->SaveAs(path);
  EXPECT_EQ(saved.message, "");
  EXPECT_EQ(FileBytes(path), text);
  // The dialog suggests terminal.txt in the current folder.
  const std::string folder = GetCurrentDirectory();
  // rfind with position 0 can match only at the start, so this asks whether the suggestion begins
  // with the folder.
  EXPECT_EQ(saved.suggested.rfind(folder, 0), 0u) << saved.suggested;
  // substr throws when it starts behind the end, so a suggestion shorter than the folder is cut at
  // its own length and then fails the check below.
  const std::string rest = saved.suggested.substr(std::min(folder.size(), saved.suggested.size()));
  // A folder that ends in a separator, such as a root, leaves just the name. Otherwise one
  // separator stands before its 12 characters, which makes 13.
  EXPECT_TRUE(rest == "terminal.txt" ||
              (rest.size() == 13 && IsPathSeparator(rest[0]) && rest.substr(1) == "terminal.txt"))
      << saved.suggested;

  // Shorter than what the file holds now, so that a tail left over from the first save would show.
  driver->Memo().SetText("shorter");
  EXPECT_EQ(driver->SaveAs(path).message, "");  // an existing file is replaced
  EXPECT_EQ(FileBytes(path), "shorter");

  // A failure is shown, naming the file and the system's reason; the text stays.
  const std::string missing = dir.Path("no such folder/terminal.txt");
  saved = driver->SaveAs(missing);
  // Only the fixed parts of the message are compared, since the system's reason is worded
  // differently on each platform.
  EXPECT_EQ(saved.message.rfind("Cannot save ", 0), 0u) << saved.message;
  EXPECT_NE(saved.message.find("no such folder"), std::string::npos) << saved.message;
  EXPECT_NE(saved.message.find(": "), std::string::npos) << saved.message;
  EXPECT_EQ(driver->Memo().Text(), "shorter");
}

// The driver answers 'f' only when the box was found and belongs to the form. A box without that
// owner gives '-', and one that was never found '?', so both fail here.
TEST_F(Behaviour, AMessageBoxStaysAboveTheWindowTheUserWorksIn) {
  driver->Memo().SetFocus();
  driver->Settle();
  EXPECT_EQ(driver->MessageBoxOwner(), 'f');
}

// What the program sets, in order: 'P' the panel, 'E' the edit box inside
// it, each followed by '+' (enabled) or '-' (disabled).
struct EnabledCase {
  const char* name;
  const char* settings;
  bool reads_enabled;  // the box's own Enabled afterwards
  bool shown_enabled;  // drawn as an enabled box (else as a disabled one), and reached with Tab
};

// The box's own flag follows the last 'E' setting alone, while its look needs both box and panel
// enabled. In "E-P-P+" the panel ends enabled but the box is still off, so both columns are false.
// In "P-E-E+" the box reads enabled yet shows disabled, because the panel is off.
const EnabledCase kEnabledCases[] = {
    {"a disabled panel shows the box inside it disabled", "P-", true, false},
    {"enabled again, it shows it enabled", "P-P+", true, true},
    {"a box disabled itself stays disabled when its panel comes back", "E-P-P+", false, false},
    {"a box enabled inside a disabled panel still shows disabled", "P-E-E+", true, false},
    {"a disabled box in an enabled panel", "E-", false, false},
};

void Apply(BehaviourDriver& d, const char* settings) {
  // Takes two characters at a time and stops at the terminator. at[0] is tested first, so at[1] is
  // never read past the end.
  for (const char* at = settings; at[0] && at[1]; at += 2) {
    // The cast gives both branches a common type; a panel and an edit box have none of their own
    // here. Any letter other than 'P' means the edit box.
    TControl& control = at[0] == 'P' ? static_cast<TControl&>(d.Panel()) : d.EditInPanel();
    control.SetEnabled(at[1] == '+');
  }
}

TEST_F(Behaviour, APanelShowsTheControlsInsideItAsItIsEnabled) {
  // The looks to tell by: the form's own edit box, enabled and disabled,
  // with the same text at the same size.
  TEdit& reference = driver->Edit();
  // Text and size must match in both boxes, since the looks are compared pixel by pixel.
  reference.SetText("abc");
  driver->EditInPanel().SetText("abc");
  // Keeps the focus out of both edit boxes, so that no caret or focus frame gets into the pixels.
  driver->Memo().SetFocus();
  driver->Settle();
  const std::vector<std::uint32_t> enabled_look = driver->Looks(reference);
  reference.SetEnabled(false);
  driver->Settle();
  const std::vector<std::uint32_t> disabled_look = driver->Looks(reference);
  // Enabled again because each case below starts its Tab from this box, and a disabled one takes
  // no focus.
  reference.SetEnabled(true);
  ASSERT_FALSE(enabled_look.empty());
  // If the two looks were equal, the comparisons below would tell nothing, so the test ends here.
  ASSERT_NE(enabled_look, disabled_look) << "a disabled edit box looks like an enabled one";

  for (const EnabledCase& c : kEnabledCases) {
    SCOPED_TRACE(c.name);
    // The case before may have left either of them disabled, and the settings of a case assume
    // both enabled.
    driver->Panel().SetEnabled(true);
    driver->EditInPanel().SetEnabled(true);
    Apply(*driver, c.settings);
    // The case before may have ended with the focus in the box that is about to be compared.
    driver->Memo().SetFocus();
    driver->Settle();
    EXPECT_EQ(driver->EditInPanel().Enabled(), c.reads_enabled);
    const std::vector<std::uint32_t> look = driver->Looks(driver->EditInPanel());
    EXPECT_TRUE(look == (c.shown_enabled ? enabled_look : disabled_look)) << "drawn as "
                                                                          << (look == enabled_look    ? "enabled"
                                                                              : look == disabled_look ? "disabled"
                                                                                                      : "neither");
    // The edit box is third in Tab order and the panel fourth. One Tab reaches the box inside the
    // panel if that can take the focus, and otherwise wraps around to the memo, the first.
    reference.SetFocus();
    driver->Settle();
    driver->Press(DriverKey::kTab);
    driver->Settle();
    EXPECT_EQ(driver->Focused(), c.shown_enabled ? 'p' : 'm');
  }
}

// Each case starts at item 0 of the driver's "a", "b", "c", so index_after 0 means that the choice
// did not change.
struct ListCase {
  const char* name;
  bool auto_drop_down;
  bool open_first;
  Act act;
  int index_after;
  bool open_after;
};

// With the list open, Down goes from 0 to 1 and Enter keeps that. On a closed list, typing "b"
// selects item 1 without opening it, while with auto drop-down "c" selects item 2 and leaves it
// open.
const ListCase kListCases[] = {
    {"Enter picks and closes", true, true,
     [](BehaviourDriver& d) {
       d.Press(DriverKey::kDown);
       d.Press(DriverKey::kEnter);
     },
     1, false},
    {"Escape closes", true, true, Pressing(DriverKey::kEscape), 0, false},
    {"a typed letter opens the list only where the box asks for it", false, false, Typing(U"b"), 1, false},
    {"and there it does", true, false, Typing(U"c"), 2, true},
    {"Enter on a closed list opens nothing", true, false, Pressing(DriverKey::kEnter), 0, false},
};

TEST_F(Behaviour, ThePickList) {
  for (const ListCase& c : kListCases) {
    SCOPED_TRACE(c.name);
    // A new box each time: a list searches for the letters typed in quick
    // succession, and would go on with the last case's.
    driver = MakeBehaviourDriver();
    // Fetched only after the new driver is in place, since the controls of the former one are gone
    // with it.
    TComboBox& list = driver->List();
    list.SetAutoDropDown(c.auto_drop_down);
    list.SetItemIndex(0);
    list.SetFocus();
    driver->Settle();
    if (c.open_first) {
      driver->OpenList();
      // A failure ends the whole test, not just this case.
      ASSERT_TRUE(driver->ListOpen());
    }
    c.act(*driver);
    driver->Settle();
    EXPECT_EQ(list.ItemIndex(), c.index_after);
    EXPECT_EQ(driver->ListOpen(), c.open_after);
    // A case may end with the list open. Closing it here also checks that Escape works after a
    // list was opened by typing.
    if (driver->ListOpen()) driver->Press(DriverKey::kEscape);
    driver->Settle();
    EXPECT_FALSE(driver->ListOpen());
  }
}

}  // namespace

}  // namespace lunesk
