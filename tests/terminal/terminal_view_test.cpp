// The terminal widget: its text interface, local editing through real key
// and mouse events, the key hook, the clipboard and the capacity.
#include "platform/ui/terminal/qt/terminal_view.h"

#include <gtest/gtest.h>

#include "tests/support/eventually.h"
#include "tests/support/key_typing.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace lunesk {
namespace {

// Shows one focused view for each test. Press and Type name no target widget, so their keys rely
// on view_ holding the focus; SetUp waits for it, and a failed wait there keeps the test body from
// running.
class TerminalViewTest : public testing::Test {
 protected:
  void SetUp() override {
    view_.resize(300, 200);
    view_.show();
    QApplication::setActiveWindow(&view_);
    view_.setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == &view_);
  }
  // The qualification is needed: a plain Type would find the member below, which takes a QString,
  // and hide the namespace's function.
  void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { lunesk::Type(key, mods); }
  void Type(const QString& text) { TypeCharacters(text); }
  TerminalView view_;
};

TEST_F(TerminalViewTest, AppendedTextReadsBackWithCaretAndSelection) {
  view_.Append("abc");
  view_.Append("def");
  EXPECT_EQ(view_.Text(), "abcdef");
  EXPECT_EQ(view_.Length(), 6u);
  view_.SetSelection(TextOffset{2}, 3);
  EXPECT_EQ(view_.SelStart().Value(), 2u);
  EXPECT_EQ(view_.SelLength(), 3u);
  EXPECT_EQ(view_.SelectedText(), "cde");
  // The caret ends up behind the inserted bytes: start 2 plus two bytes gives 4, with nothing
  // selected.
  view_.ReplaceSelection("XY");
  EXPECT_EQ(view_.Text(), "abXYf");
  EXPECT_EQ(view_.SelStart().Value(), 4u);
  EXPECT_EQ(view_.SelLength(), 0u);
  view_.SetSelection(TextOffset{100}, 5);  // beyond the end: clipped
  EXPECT_EQ(view_.SelStart().Value(), 5u);
  EXPECT_EQ(view_.SelLength(), 0u);
  view_.SetText("new");
  EXPECT_EQ(view_.Text(), "new");
  view_.Clear();
  EXPECT_EQ(view_.Length(), 0u);
  EXPECT_EQ(view_.SelStart().Value(), 0u);
}

// The steps are one chain, each starting from the caret and anchor the one before left behind, so
// their order matters. In the text, CR is at 7, LF at 8, "three" starts at 9 and the end is 14.
TEST_F(TerminalViewTest, ArrowsHomeEndAndShiftSelect) {
  view_.SetText("one two\r\nthree");
  view_.SetSelection(TextOffset{0}, 0);
  struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    std::size_t start, length;
  };
  // Shift+Home goes from 14 back to 9 and so selects 5 bytes; the plain Up after it drops the
  // selection and moves from column 0 of the second row to 0.
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, 1, 0},
      {Qt::Key_End, Qt::NoModifier, 7, 0},
      {Qt::Key_Right, Qt::NoModifier, 9, 0},  // over CR LF in one step
      {Qt::Key_Left, Qt::NoModifier, 7, 0},
      {Qt::Key_Down, Qt::NoModifier, 14, 0},  // column 7 of a five-character row: its end
      {Qt::Key_Home, Qt::ShiftModifier, 9, 5},
      {Qt::Key_Up, Qt::NoModifier, 0, 0},
      {Qt::Key_Right, Qt::ShiftModifier, 0, 1},
      {Qt::Key_Right, Qt::ShiftModifier, 0, 2},
      {Qt::Key_End, Qt::ControlModifier, 14, 0},
      {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0, 14},
  };
  for (const Step& step : steps) {
    Press(step.key, step.mods);
    EXPECT_EQ(view_.SelStart().Value(), step.start) << "key " << step.key;
    EXPECT_EQ(view_.SelLength(), step.length) << "key " << step.key;
  }
}

// The caret carries over from key to key: after the first Delete it stays at 1, Right puts it at 2
// just before CR LF, and once the break is gone Backspace takes the "c" in front of it.
TEST_F(TerminalViewTest, DeleteAndBackspaceEditLocally) {
  view_.SetText("abc\r\ndef");
  view_.SetSelection(TextOffset{1}, 0);
  Press(Qt::Key_Delete);
  EXPECT_EQ(view_.Text(), "ac\r\ndef");
  Press(Qt::Key_Right);
  Press(Qt::Key_Delete);  // the line break goes as one
  EXPECT_EQ(view_.Text(), "acdef");
  Press(Qt::Key_Backspace);
  EXPECT_EQ(view_.Text(), "adef");
  view_.SetSelection(TextOffset{1}, 2);
  Press(Qt::Key_Delete);
  EXPECT_EQ(view_.Text(), "af");
}

TEST_F(TerminalViewTest, ClipboardKeysConvertBetweenBytesAndUnicode) {
  QClipboard* clipboard = QApplication::clipboard();
  // The view holds one byte per character in Windows-1252, where E9 is é and 80 is the euro sign.
  // Six bytes are selected, leaving out the "!".
  view_.SetText("caf\xE9 \x80!");
  view_.SetSelection(TextOffset{0}, 6);
  Press(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("café €"));

  // The snowman U+2603 has no Windows-1252 byte, so pasting turns it into "?", while é becomes the
  // single byte E9.
  clipboard->setText(QString::fromUtf8("\u00e9\u2603"));
  view_.SetSelection(TextOffset{7}, 0);
  Press(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(view_.Text(), "caf\xE9 \x80!\xE9?");

  // Shift+Delete cuts: the four bytes of "café" go to the clipboard as Unicode and leave the text.
  view_.SetSelection(TextOffset{0}, 4);
  Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("café"));
  EXPECT_EQ(view_.Text(), " \x80!\xE9?");
}

TEST_F(TerminalViewTest, TypedCharactersAreInsertedAsWindows1252) {
  view_.SetText("");
  Type(QString::fromUtf8("a\u00e9\u2603"));
  EXPECT_EQ(view_.Text(), "a\xE9?");
  // Return inserts both CR and LF, not just the CR that the key stands for.
  Press(Qt::Key_Return);
  EXPECT_EQ(view_.Text(), "a\xE9?\r\n");
}

TEST_F(TerminalViewTest, KeyHookSeesTypedCharactersFirstAndCanConsumeThem) {
  std::vector<int> seen;
  // Returning true consumes the key, so the view does not act on it; returning false lets it
  // through. Every call is recorded first, so seen also shows which keys reach the hook at all.
  view_.keyHook = [&](unsigned char key) {
    seen.push_back(key);
    return key == 'a' || key == 8 || key == 1;
  };
  view_.SetText("xyz");
  view_.SetSelection(TextOffset{3}, 0);
  Press(Qt::Key_A);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_A, Qt::ControlModifier);
  // All three keys were consumed: no "a" was inserted, Backspace removed nothing and Ctrl+A
  // selected nothing.
  EXPECT_EQ(view_.Text(), "xyz");
  EXPECT_EQ(view_.SelLength(), 0u);
  Press(Qt::Key_B);
  Press(Qt::Key_Left);
  EXPECT_EQ(view_.Text(), "xyzb");
  EXPECT_EQ(view_.SelStart().Value(), 3u);
  // Ctrl+A is character 1; Left types none.
  EXPECT_EQ(seen, (std::vector<int>{'a', 8, 1, 'b'}));

  // Without a hook Ctrl+A selects all of "xyzb". Clearing it also lets go of the reference to
  // seen, a local that ends before view_ does.
  view_.keyHook = nullptr;
  Press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view_.SelLength(), 4u);
}

// Needs a window of its own, since the focus can only move on if another widget is there to take
// it. The layout gives both widgets to the window, which deletes them. The length of 0 shows that
// no tab character was inserted.
TEST_F(TerminalViewTest, TabMovesTheFocusOn) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* view = new TerminalView;
  auto* next = new QLineEdit;
  layout->addWidget(view);
  layout->addWidget(next);
  window.show();
  QApplication::setActiveWindow(&window);
  view->setFocus();
  ASSERT_EVENTUALLY(view->hasFocus());
  QTest::keyClick(view, Qt::Key_Tab);
  ASSERT_EVENTUALLY(next->hasFocus());
  EXPECT_EQ(view->Length(), 0u);
}

TEST_F(TerminalViewTest, MouseClickPlacesTheCaretAndDoubleClickSelectsAWord) {
  view_.SetText("hello world");
  QApplication::processEvents();
  // A quarter of a cell left of the middle: the point is inside cell 7 and nearer its left edge
  // than its right, so the caret belongs at 7 and not at 8.
  const QPoint in_world = view_.CellRect(TextOffset{7}).center() - QPoint(view_.CellRect(TextOffset{7}).width() / 4, 0);
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, in_world);
  EXPECT_EQ(view_.SelStart().Value(), 7u);
  // The plain click left the anchor at 7; Shift+click moves only the caret to 2, selecting bytes 2
  // to 6.
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::ShiftModifier, view_.CellRect(TextOffset{2}).topLeft());
  EXPECT_EQ(view_.SelectedText(), "llo w");
  QTest::mouseDClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, in_world);
  EXPECT_EQ(view_.SelectedText(), "world");
}

TEST_F(TerminalViewTest, FollowsTheEndOnlyWhenAtTheBottom) {
  for (int i = 0; i < 200; ++i) view_.Append("line\r\n");
  view_.SetSelection(TextOffset{view_.Length()}, 0);
  EXPECT_EVENTUALLY_EQ(view_.FindTopRow(), view_.CountRows() - view_.VisibleRowCount());
  // The bar follows a stream at its own pace: the user drags the one they see.
  EXPECT_EVENTUALLY_EQ(view_.verticalScrollBar()->value(),
                       static_cast<int>(view_.CountRows() - view_.VisibleRowCount()));
  view_.verticalScrollBar()->setValue(0);
  EXPECT_EQ(view_.FindTopRow(), 0u);
  for (int i = 0; i < 50; ++i) view_.Append("more\r\n");
  // Waiting for the new maximum makes sure the added rows have reached the bar. Otherwise the
  // check for row 0 below could pass too early, and setValue would stop at an old maximum short of
  // the end.
  EXPECT_EVENTUALLY_EQ(view_.verticalScrollBar()->maximum(),
                       static_cast<int>(view_.CountRows() - view_.VisibleRowCount()));
  EXPECT_EQ(view_.FindTopRow(), 0u);
  // Dragging the bar to its end makes the view follow again, without moving the caret.
  view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->maximum());
  for (int i = 0; i < 50; ++i) view_.Append("end\r\n");
  EXPECT_EVENTUALLY_EQ(view_.FindTopRow(), view_.CountRows() - view_.VisibleRowCount());
}

TEST_F(TerminalViewTest, CapacityDropsOldTextAndKeepsTheCaretOnItsText) {
  view_.SetCapacity(1000);
  EXPECT_EQ(view_.Capacity(), 1000u);
  std::string all;
  // The pieces add up to 20 + 270 + 800 = 1090 bytes, so the capacity of 1000 is sure to force at
  // least one trim.
  for (int i = 0; i < 300; ++i) {
    const std::string piece = std::to_string(i) + " ";
    view_.Append(piece);
    all += piece;
    view_.SetSelection(TextOffset{view_.Length()}, 0);
    ASSERT_LE(view_.Length(), 1000u);
  }
  // What is left must be an unbroken tail of everything appended: trimming takes bytes from the
  // front only.
  EXPECT_EQ(view_.Text(), all.substr(all.size() - view_.Length()));
  EXPECT_EQ(view_.SelStart().Value(), view_.Length());

  view_.Append("MARK");
  view_.SetSelection(TextOffset{view_.Length() - 4}, 4);
  std::size_t before = view_.Length();
  // Each pass adds ten bytes, so the length falls below its earlier value only when a trim drops
  // more than ten at once.
  while (view_.Length() >= before) {  // until a trim
    before = view_.Length();
    view_.Append("0123456789");
  }
  // The offsets given to SetSelection are out of date after the trim; the selection has moved down
  // with its text and still covers the same four bytes.
  EXPECT_EQ(view_.SelectedText(), "MARK");
  EXPECT_TRUE(view_.Text().ends_with("0123456789"));
}

TEST_F(TerminalViewTest, ScreenReadersReadTheText) {
  view_.SetText("caf\xE9\r\nbar");
  view_.SetSelection(TextOffset{1}, 2);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view_);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  // Counted in characters: four for "café", two for CR LF and three for "bar". In UTF-8 é alone
  // would take two bytes and make it 10.
  EXPECT_EQ(text->characterCount(), 9);
  EXPECT_EQ(text->text(0, 9), QString::fromUtf8("café\r\nbar"));
  EXPECT_EQ(text->text(2, 4), QString::fromUtf8("fé"));
  int start = 0, end = 0;
  // The accessible interface reports an end offset instead of a length: start 1 and length 2
  // become 1 and 3, and the cursor is at that end.
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(text->cursorPosition(), 3);
}

}  // namespace
}  // namespace lunesk
