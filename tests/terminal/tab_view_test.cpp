// Tabs in the terminal view: received as one byte, shown reaching to the next
// stop of 8 columns, and one character to the caret, the selection, the mouse
// and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <string>

#include "platform/ui/terminal/qt/terminal_view.h"
#include "tests/support/eventually.h"
#include "tests/support/key_typing.h"

namespace lunesk {
namespace {

class TabViewTest : public testing::Test {
 protected:
  void SetUp() override {
    view_.resize(300, 200);
    view_.show();
    QApplication::setActiveWindow(&view_);
    view_.setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == &view_);
  }
  // As the receive path hands bytes over: one at a time.
  void Receive(const std::string& bytes) {
    for (const char byte : bytes) view_.Append(std::string(1, byte));
    QApplication::processEvents();
  }
  void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { Type(key, mods); }
  void SetColumns(int columns) {
    view_.resize(view_.width() + (columns - view_.ColumnCount()) * CellWidth(), view_.height());
    ASSERT_EQ(view_.ColumnCount(), columns);
  }
  int CellWidth() { return view_.CellRect(TextOffset{view_.Length()}).width(); }
  // Where a position's cell is, in rows and columns of the grid.
  std::pair<int, int> RowAndColumn(std::size_t pos) {
    const QRect cell = view_.CellRect(TextOffset{pos});
    const QRect first = view_.CellRect(TextOffset{0});
    return {(cell.y() - first.y()) / cell.height(), (cell.x() - first.x()) / CellWidth()};
  }
  TerminalView view_;
};

TEST_F(TabViewTest, CharactersAfterATabSitAtItsStop) {
  struct Case {
    std::string text;
    std::size_t pos;
    int row, column;
  };
  const Case cases[] = {
      {"\tA", 1, 0, 8},     {"abc\tA", 4, 0, 8},   {"abcdefg\tA", 8, 0, 8}, {"abcdefgh\tA", 9, 0, 16},
      {"\t\tA", 2, 0, 16},  {"a\tb\tA", 4, 0, 16}, {"ab\r\n\tA", 5, 1, 8},  {"ab\n\tA", 4, 1, 8},
      {"ab\r\tA", 4, 1, 8}, {"\x01\tA", 2, 0, 8},  // other control characters keep their one cell
  };
  for (const Case& c : cases) {
    view_.Clear();
    Receive(c.text);
    ASSERT_EQ(view_.Text(), c.text);
    EXPECT_EQ(RowAndColumn(c.pos), std::make_pair(c.row, c.column)) << testing::PrintToString(c.text);
  }
}

TEST_F(TabViewTest, ATabCellCoversItsWholeSpan) {
  Receive("abc\tA\t");
  EXPECT_EQ(view_.CellRect(TextOffset{3}).width(), 5 * CellWidth());
  EXPECT_EQ(view_.CellRect(TextOffset{5}).width(), 7 * CellWidth());
  EXPECT_EQ(view_.CellRect(TextOffset{4}).width(), CellWidth());
}

TEST_F(TabViewTest, TabsWrapLikeBlanksAndEndTheRowTheyReachPast) {
  SetColumns(20);
  // The tab at column 17 reaches past the row's end: cut there, it ends the row.
  Receive("abcdefghijklmnopq\tXY");
  EXPECT_EQ(RowAndColumn(18), std::make_pair(1, 0));
  EXPECT_EQ(view_.CellRect(TextOffset{17}).width(), 3 * CellWidth());
  EXPECT_EQ(view_.CountRows(), 2u);

  view_.Clear();
  Receive("word\tword\tword\tword\tword");  // 20 cells fit before the third tab
  EXPECT_EQ(view_.CountRows(), 2u);
  EXPECT_EQ(RowAndColumn(15), std::make_pair(1, 0));
  EXPECT_EQ(RowAndColumn(20), std::make_pair(1, 8));

  view_.Clear();
  Receive("ab\tcdefghijklmno");  // the word does not fit after the tab: it breaks there
  EXPECT_EQ(RowAndColumn(3), std::make_pair(1, 0));
}

TEST_F(TabViewTest, ArrowsStepOverATabAsOneCharacterAndCopyGivesTheByte) {
  QClipboard* clipboard = QApplication::clipboard();
  Receive("ab\tcd");
  view_.SetSelection(TextOffset{2}, 0);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(view_.SelStart().Value(), 2u);
  EXPECT_EQ(view_.SelLength(), 1u);
  EXPECT_EQ(view_.SelectedText(), "\t");
  Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(view_.SelectedText(), "\tc");
  Press(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("\tc"));

  view_.SetSelection(TextOffset{0}, 5);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("ab\tcd"));

  view_.SetSelection(TextOffset{3}, 0);
  Press(Qt::Key_Left);
  EXPECT_EQ(view_.SelStart().Value(), 2u);
  Press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(view_.SelStart().Value(), 1u);
  EXPECT_EQ(view_.SelLength(), 1u);
  Press(Qt::Key_End);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);  // the tab goes in one key press
  EXPECT_EQ(view_.Text(), "ab");
}

TEST_F(TabViewTest, UpAndDownKeepTheColumnOnScreen) {
  Receive("\tX\r\n0123456789AB");
  struct Case {
    std::size_t from;
    int key;
    std::size_t to;
  };
  const Case cases[] = {
      {1, Qt::Key_Down, 12},                      // after the tab is column 8
      {12, Qt::Key_Up, 1},   {7, Qt::Key_Up, 0},  // column 3 is nearer the tab's start
      {9, Qt::Key_Up, 1},                         // column 5 nearer its end
      {14, Qt::Key_Up, 2},                        // column 10: the row's end
  };
  for (const Case& c : cases) {
    view_.SetSelection(TextOffset{c.from}, 0);
    Press(c.key);
    EXPECT_EQ(view_.SelStart().Value(), c.to) << "from " << c.from;
  }
}

TEST_F(TabViewTest, AClickInsideATabGoesToItsNearerSide) {
  Receive("ab\tcd efg");
  const QRect tab = view_.CellRect(TextOffset{2});  // columns 2 to 8
  const int cell = CellWidth();
  struct Case {
    QPoint at;
    std::size_t pos;
  };
  const Case cases[] = {
      {QPoint(tab.left() + cell / 2 + 1, tab.center().y()), 2},
      {QPoint(tab.left() + 2 * cell + 1, tab.center().y()), 2},
      {QPoint(tab.right() - 2 * cell, tab.center().y()), 3},
      {QPoint(tab.right() - 1, tab.center().y()), 3},
  };
  for (const Case& c : cases) {
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_EQ(view_.SelStart().Value(), c.pos) << "x " << c.at.x() - tab.left();
    EXPECT_EQ(view_.SelLength(), 0u);
  }
  // A drag from inside the tab to inside "efg" selects from the tab on.
  QTest::mousePress(view_.viewport(), Qt::LeftButton, Qt::NoModifier, tab.topLeft() + QPoint(cell, 1));
  QTest::mouseMove(view_.viewport(), view_.CellRect(TextOffset{7}).center() + QPoint(cell / 4, 0));
  QTest::mouseRelease(view_.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view_.CellRect(TextOffset{7}).center() + QPoint(cell / 4, 0));
  EXPECT_EQ(view_.SelectedText(), "\tcd ef");
  // A tab parts words as a blank does.
  QTest::mouseDClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, view_.CellRect(TextOffset{3}).center());
  EXPECT_EQ(view_.SelectedText(), "cd");
}

}  // namespace
}  // namespace lunesk
