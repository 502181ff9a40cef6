// The default error display and the plain message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/dispatcher.h"
#include "platform/ui/message_box.h"
#include "tests/support/message_recorder.h"

namespace lunesk {

namespace {

// Checks the wording, look and answers of message boxes. Some tests read what was shown from a
// MessageRecorder; others open real Qt boxes, which block the caller until they are closed. For
// those a repeating timer, started before the box, finds it from inside its modal loop, reads it
// and then closes or answers it. A null presenter gives the real box, and the presenter held
// before is put back afterwards. The application title is shared too: other tests expect the
// caption "Lunesk", so a test that changes it must restore it.
TEST(ErrorDisplay, AddsAFullStopOnlyAfterCharactersAboveIt) {
  // The last character decides: codes above '.' (46) get a full stop, such as '/' (47), '7' (55)
  // and letters; '.' itself, '-' (45), ',' (44), ')' (41) and the space (32) do not. \xE9 counts
  // as 233, so the comparison has to be unsigned; as a signed char it would be -23 and stay bare.
  // Empty text stays empty.
  const std::pair<std::string, std::string> cases[] = {
      {"Output buffer is full. Please check comm status.", "Output buffer is full. Please check comm status."},
      {"'$G1' is not a valid integer value", "'$G1' is not a valid integer value."},
      {"Unable to write to /tmp/x/Brisko.ini", "Unable to write to /tmp/x/Brisko.ini."},
      {"ends in a digit 7", "ends in a digit 7."},
      {"ends in a slash/", "ends in a slash/."},
      {"ends in a dash-", "ends in a dash-"},
      {"ends in a comma,", "ends in a comma,"},
      {"ends in a space ", "ends in a space "},
      {"ends in a bracket)", "ends in a bracket)"},
      {"", ""},
      {"high \xE9", "high \xE9."},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorDisplayText(message), shown) << message;
}

TEST(ErrorDisplay, AHandlerErrorEndsTheHandlerAndIsShownCaptionedWithTheTitle) {
  MessageRecorder recorder;
  bool after = false;
  // RunHandler reports false for a handler that threw and true for one that ran to its end; the
  // exception itself does not reach the caller.
  EXPECT_FALSE(RunHandler([&] {
    throw std::runtime_error("Read error (5), Input/output error");
    after = true;
  }));
  EXPECT_FALSE(after);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(recorder.Messages()[0].caption, "Lunesk");
  EXPECT_EQ(recorder.Messages()[0].text, "Read error (5), Input/output error.");
  EXPECT_TRUE(RunHandler([] {}));
  EXPECT_EQ(recorder.Messages().size(), 1u);
}

TEST(PlainMessageBox, ShowsTheTextUnchangedWithoutIcon) {
  MessageRecorder recorder;
  ShowMessage("COM port error!");
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Plain);
  EXPECT_EQ(recorder.Messages()[0].caption, "Lunesk");
  EXPECT_EQ(recorder.Messages()[0].text, "COM port error!");
}

struct BoxSizeCase {
  const char* name;
  MessageKind kind;
  std::string title;
  std::string text;
};

// What the real box looked like while it was open.
struct OpenBox {
  int width = 0;
  QString title;
  QFont font;
  int title_bar_height = 0;
  QString shown_text;  // as the box's label shows it
  bool selectable = false;
};

// Shows one real box and dismisses it from inside its modal loop.
OpenBox ShowRealBox(MessageKind kind, const std::string& text) {
  OpenBox seen;
  QTimer answer;  // lives through the modal loop below
  // Fires every 10 ms until a visible message box is the active modal widget. The references stay
  // valid because the box call further down returns only after this has closed the box.
  QObject::connect(&answer, &QTimer::timeout, [&seen, &answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    seen.width = box->width();
    seen.title = box->windowTitle();
    seen.font = box->font();
    seen.title_bar_height = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    // qt_msgbox_label is the name Qt gives the box's text label. A label not set to plain text
    // gets a suffix, which makes the text comparison fail even if the words match.
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
      seen.shown_text = label->textFormat() == Qt::PlainText ? label->text() : label->text() + " (as markup)";
      seen.selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
    }
    answer.stop();
    box->accept();
  });
  answer.start(10);
  auto real = SetMessagePresenter(nullptr);
  if (kind == MessageKind::Plain)
    ShowMessage(text);
  else
    ShowErrorMessage(text);
  SetMessagePresenter(std::move(real));
  return seen;
}

TEST(MessageBoxSize, TheBoxIsWideEnoughForItsWholeTitle) {
  const BoxSizeCase cases[] = {
      {"plain, short text", MessageKind::Plain, "Lunesk", "COM port error!"},
      {"error, short text", MessageKind::Error, "Lunesk", "1."},
      {"plain, long title", MessageKind::Plain, "Lunesk serial terminal on the bench", "COM port error!"},
  };
  for (const BoxSizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Application->SetTitle(c.title);
    const OpenBox box = ShowRealBox(c.kind, c.text);
    // Restored before the ASSERT below, which would leave the test at once and let a longer title
    // leak into later tests.
    Application->SetTitle("Lunesk");
    ASSERT_EQ(box.title.toStdString(), c.title);
    QFont title_font = box.font;
    title_font.setBold(true);
    // A title bar holds the title beside its window menu, minimise,
    // maximise and close buttons.
    const int needed = QFontMetrics(title_font).horizontalAdvance(box.title) + 4 * box.title_bar_height;
    // With a 200 pixel title and a 24 pixel bar the box needs 200 + 4 * 24 = 296 pixels. Bold type
    // is measured because it is usually the wider one.
    EXPECT_GE(box.width, needed);
  }
}

// A cause may hold device paths and a command to copy: shown as plain,
// selectable text, whatever characters it has.
TEST(MessageBoxText, ShownAsPlainSelectableText) {
  const std::string text = "COM port error!\n\nCOM3 is /dev/<b>x</b> & more";
  for (MessageKind kind : {MessageKind::Plain, MessageKind::Error}) {
    const OpenBox box = ShowRealBox(kind, text);
    EXPECT_EQ(box.shown_text.toStdString(), kind == MessageKind::Plain ? text : text + ".");
    EXPECT_TRUE(box.selectable);
  }
}

// The real question box, answered from inside its modal loop by a click on
// one of its buttons or by a key.
struct QuestionCase {
  const char* name;
  std::function<void(QMessageBox&)> answer;
  bool yes;
};

TEST(QuestionBox, AsksYesOrNoWithAQuestionIcon) {
  const QuestionCase cases[] = {
      {"Yes clicked", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
      {"No clicked", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
      {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this flag the rows that expect No could pass even if no box had ever opened, because
    // the checks inside the timer would be skipped.
    bool seen = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      // Stopped before answering, so no further tick can answer again while the box is closing.
      answer.stop();
      seen = true;
      EXPECT_EQ(box->windowTitle().toStdString(), "Lunesk");
      EXPECT_EQ(box->text().toStdString(), "Close without saving the settings?");
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
      c.answer(*box);
    });
    answer.start(10);
    auto real = SetMessagePresenter(nullptr);
    const bool yes = AskYesNo("Close without saving the settings?");
    SetMessagePresenter(std::move(real));
    EXPECT_TRUE(seen);
    EXPECT_EQ(yes, c.yes);
  }
}

// A presenter of its own that answers no questions sees the question as one
// more box, and the answer is No.
TEST(QuestionBox, APresenterThatOnlyNotesBoxesAnswersNo) {
  struct Notes : MessagePresenter {
    // Points at the test's own vector, so the presenter must be swapped out before that vector
    // goes; the SetMessagePresenter call before the last check does that.
    std::vector<MessageKind>* kinds;
    explicit Notes(std::vector<MessageKind>* k) : kinds(k) {}
    void Present(MessageKind kind, const std::string&, const std::string&) override { kinds->push_back(kind); }
  };
  std::vector<MessageKind> kinds;
  auto previous = SetMessagePresenter(std::make_unique<Notes>(&kinds));
  EXPECT_FALSE(AskYesNo("Close without saving the settings?"));
  SetMessagePresenter(std::move(previous));
  EXPECT_EQ(kinds, std::vector<MessageKind>{MessageKind::Question});
}

}  // namespace

}  // namespace lunesk
