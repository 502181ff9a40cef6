// Copying from the terminal area and the X selection, through the real
// window on an X display, as other programs see them: another program
// (xclip) reads what the window copied and what the user selected, and
// offers the text that a middle click pastes. Copied text ends its lines
// with LF; the text held keeps them as they came; nothing pasted is sent.
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTest>
#include <functional>
#include <string>

#include "tests/app/line/line_window.h"
#include "tests/support/context_menu_answer.h"
#include "tests/support/eventually.h"

namespace lunesk {

namespace {

// As the far end sends it: every kind of line end.
const std::string kReceived = "one\r\ntwo\rthree\nfour";
const std::string kCopied = "one\ntwo\nthree\nfour";

// Runs xclip on the display. The event loop turns meanwhile, since the
// window answers for a selection it owns itself.
std::string Xclip(const QStringList& arguments, const std::string& input = "") {
  QProcess xclip;
  xclip.setStandardErrorFile(QProcess::nullDevice());
  xclip.start("xclip", arguments);
  if (!xclip.waitForStarted()) {
    ADD_FAILURE() << "xclip did not start";
    return "";
  }
  xclip.write(input.data(), static_cast<qint64>(input.size()));
  xclip.closeWriteChannel();
  if (!Eventually([&] { return xclip.state() == QProcess::NotRunning; }, kPatience, TurnEventLoop)) {
    ADD_FAILURE() << "xclip " << arguments.join(' ').toStdString() << " did not end";
    xclip.kill();
    xclip.waitForFinished();
  }
  return xclip.readAllStandardOutput().toStdString();
}

// What another program reads from "primary" or "clipboard".
std::string ReadSelection(const char* selection) { return Xclip({"-o", "-selection", selection}); }

// Another program selects `text`: the selection is its own once it can be
// read back.
void SelectElsewhere(const std::string& text) {
  Xclip({"-i", "-selection", "primary"}, text);
  EXPECT_EVENTUALLY_EQ(ReadSelection("primary"), text);
}

class CopyTest : public LineWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "no X selection on this display";
    Connect();
    pty.Write(kReceived);
    ASSERT_EVENTUALLY_EQ(Shown(), kReceived);
  }

 public:
  // What the tables' ways of selecting and copying do.
  QWindow* Window() const { return form->Widget()->windowHandle(); }
  TerminalView& View() const { return form->Memo1->View(); }

  // The point of the window between the characters before and at `offset`.
  QPoint At(std::size_t offset) const {
    const QRect cell = View().CellRect(TextOffset{offset});
    return View().viewport()->mapTo(form->Widget(), QPoint(cell.left() + 1, cell.center().y()));
  }

  void Drag(std::size_t from, std::size_t to) {
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, At(from));
    QTest::mouseMove(Window(), At((from + to) / 2));
    QTest::mouseMove(Window(), At(to));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At(to));
  }

  // A right click on the terminal area, and `key` in the menu it opens.
  void PickFromContextMenu(Qt::Key key) {
    ContextMenuAnswer answer(key);
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, At(0));
    EXPECT_TRUE(answer.Answered()) << "no context menu appeared";
  }
};

using Act = std::function<void(CopyTest&)>;

struct Way {
  const char* name;
  Act act;
};

// Ways of selecting the whole text.
const Way kSelectAll[] = {
    {"dragging the mouse", [](CopyTest& t) { t.Drag(0, kReceived.size()); }},
    {"Shift and the keys",
     [](CopyTest&) {
       Type(Qt::Key_Home, Qt::ControlModifier);
       Type(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
     }},
    {"the menu's Select All", [](CopyTest& t) { t.PickFromContextMenu(Qt::Key_A); }},
};

const Way kCopy[] = {
    {"Ctrl+Insert", [](CopyTest&) { Type(Qt::Key_Insert, Qt::ControlModifier); }},
    {"the menu's Copy", [](CopyTest& t) { t.PickFromContextMenu(Qt::Key_C); }},
};

TEST_F(CopyTest, CopiedLinesEndWithLfAndTheTextKeepsItsLineEnds) {
  for (const Way& select : kSelectAll) {
    for (const Way& copy : kCopy) {
      SCOPED_TRACE(std::string(select.name) + ", " + copy.name);
      QGuiApplication::clipboard()->setText("before");
      form->Memo1->SetSelStart(0);
      select.act(*this);
      ASSERT_EQ(form->Memo1->SelText(), kReceived);
      copy.act(*this);
      EXPECT_EQ(ReadSelection("clipboard"), kCopied);
      EXPECT_EQ(Shown(), kReceived);
    }
  }
  EXPECT_EQ(SentSoFar(), "");
}

TEST_F(CopyTest, APartOfALineAndALineEndAloneAreCopiedAsSelected) {
  Drag(1, 6);  // "ne\r\nt"
  Type(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(ReadSelection("clipboard"), "ne\nt");
  Drag(8, 9);  // the lone CR after "two"
  Type(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(ReadSelection("clipboard"), "\n");
  EXPECT_EQ(Shown(), kReceived);
}

TEST_F(CopyTest, SelectingMakesTheXSelectionWithLfLineEnds) {
  const Way ways[] = {
      kSelectAll[0],
      kSelectAll[1],
      kSelectAll[2],
      {"a double click on a word", [](CopyTest& t) { QTest::mouseDClick(t.Window(), Qt::LeftButton, {}, t.At(10)); }},
  };
  const std::string selected[] = {kCopied, kCopied, kCopied, "three"};
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(ways[i].name);
    SelectElsewhere("elsewhere");
    form->Memo1->SetSelStart(0);
    ways[i].act(*this);
    EXPECT_EVENTUALLY_EQ(ReadSelection("primary"), selected[i]);
  }
  EXPECT_EQ(Shown(), kReceived);
  EXPECT_EQ(SentSoFar(), "");
}

TEST_F(CopyTest, AMiddleClickPastesTheXSelectionLocally) {
  QGuiApplication::clipboard()->setText("from the clipboard");
  SelectElsewhere("selected\nelsewhere");
  QTest::mouseClick(Window(), Qt::MiddleButton, Qt::NoModifier, At(3));  // after "one"
  EXPECT_EQ(Shown(), "oneselected\nelsewhere\r\ntwo\rthree\nfour");
  EXPECT_EQ(form->Memo1->SelStart(), 21u);  // the caret after the pasted text
  EXPECT_TRUE(form->Memo1->Focused());
  EXPECT_EQ(SentSoFar(), "");
}

TEST_F(CopyTest, AMiddleClickPastesWhatWasSelectedInTheTerminalArea) {
  Drag(5, 8);  // "two"
  QTest::mouseClick(Window(), Qt::MiddleButton, Qt::NoModifier, At(kReceived.size()));
  EXPECT_EQ(Shown(), kReceived + "two");
  EXPECT_EQ(SentSoFar(), "");
}

}  // namespace

}  // namespace lunesk
