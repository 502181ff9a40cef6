// The toolkit-free editor both views stand on: where the caret keys lead,
// what editing does to the caret, and when the view goes with the end.
#include "platform/ui/terminal/terminal_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace lunesk {

namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

std::uint64_t Caret(const TerminalEditor& editor) { return editor.Model().OffsetOf(editor.Caret()).Value(); }

TEST(TerminalEditor, TheViewGoesWithTheEndUntilScrolledAwayAndBackWhenTheCaretIsPutThere) {
  TerminalEditor editor;
  editor.SetPage(40, 5);
  editor.Model().Append(Lines(50));
  editor.CaretToEnd();
  editor.FollowEnd();
  EXPECT_EQ(editor.FindTopRow(), editor.FindMaxTopRow());
  editor.ScrollToRow(3);
  EXPECT_FALSE(editor.FollowsEnd());
  editor.Model().Append(Lines(10));
  editor.FollowEnd();
  EXPECT_EQ(editor.FindTopRow(), 3u);
  editor.SetSpan(TextOffset{editor.Model().Size()}, 0);
  EXPECT_TRUE(editor.FollowsEnd());
  editor.FollowEnd();
  EXPECT_EQ(editor.FindTopRow(), editor.CountRows() - 5);
  editor.ScrollToRow(editor.FindMaxTopRow() + 100);  // past the end: the end
  EXPECT_TRUE(editor.FollowsEnd());
}

TEST(TerminalEditor, UpAndDownKeepTheColumnThroughShortRows) {
  TerminalEditor editor;
  editor.SetPage(40, 5);
  editor.SetText("abcdefgh\r\nij\r\nklmnopqr");
  editor.SetSpan(TextOffset{6}, 0);  // column 6 of the first row
  editor.Move(CaretMove::kDown, false);
  EXPECT_EQ(Caret(editor), 12u);  // the end of "ij"
  editor.Move(CaretMove::kDown, false);
  EXPECT_EQ(Caret(editor), 20u);  // column 6 again
  editor.Move(CaretMove::kLeft, false);
  editor.Move(CaretMove::kUp, false);
  EXPECT_EQ(Caret(editor), 12u);
  editor.Move(CaretMove::kUp, false);
  EXPECT_EQ(Caret(editor), 5u);  // the column after Left
}

TEST(TerminalEditor, KeysMoveAndSelectAsInAnEditBox) {
  struct Case {
    CaretMove move;
    bool extend;
    std::uint64_t caret;
    std::size_t selected;
  };
  TerminalEditor editor;
  editor.SetPage(40, 2);
  editor.SetText("one\r\ntwo\r\nthree\r\nfour");
  editor.SetSpan(TextOffset{10}, 0);  // the start of "three"
  const Case cases[] = {
      {CaretMove::kLeft, false, 8, 0},      // over CR LF as one
      {CaretMove::kRight, false, 10, 0},    //
      {CaretMove::kRowEnd, true, 15, 5},    // Shift+End selects the row
      {CaretMove::kRowHome, false, 10, 0},  //
      {CaretMove::kTextEnd, true, 21, 11},  //
      {CaretMove::kTextHome, false, 0, 0},  //
      {CaretMove::kPageDown, false, 10, 0}, {CaretMove::kPageUp, false, 0, 0},
  };
  for (const Case& c : cases) {
    editor.Move(c.move, c.extend);
    EXPECT_EQ(Caret(editor), c.caret) << static_cast<int>(c.move);
    EXPECT_EQ(editor.SelLength(), c.selected) << static_cast<int>(c.move);
  }
}

TEST(TerminalEditor, EditingPutsTheCaretAfterTheChangeAndInView) {
  TerminalEditor editor;
  editor.SetPage(40, 3);
  editor.SetText(Lines(20));
  editor.SetSpan(TextOffset{0}, 0);
  editor.ScrollToRow(15);
  editor.TypeCharacter('\r');  // Enter: a whole line break
  EXPECT_EQ(editor.Model().Copy(editor.Model().Begin(), editor.Model().Begin() + 3), "\r\nl");
  EXPECT_EQ(Caret(editor), 2u);
  EXPECT_EQ(editor.FindTopRow(), 1u);  // scrolled back to the caret
  editor.DeleteBackward();             // the line break as one
  EXPECT_EQ(Caret(editor), 0u);
  EXPECT_EQ(editor.Model().Size(), Lines(20).size());
  editor.SetSpan(TextOffset{2}, 3);
  editor.DeleteForward();  // the selection
  EXPECT_EQ(editor.Model().Copy(editor.Model().Begin(), editor.Model().Begin() + 4), "li0\r");
  editor.SelectWordAt(editor.Model().Begin() + 1);
  EXPECT_EQ(editor.SelectedText(), "li0");
}

}  // namespace

}  // namespace lunesk
