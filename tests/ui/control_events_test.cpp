// Which actions raise OnClick / OnChange: code changes are quiet where the
// window relies on it, user actions are not.
#include <gtest/gtest.h>

#include "tests/support/eventually.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"

namespace lunesk {

namespace {

// Puts one control at a time on a small visible form, drives it from code or with simulated mouse
// and key input, and counts how often its event runs. The form shows itself in its constructor, so
// a test can focus and click right after creating it. Check boxes count state changes from code as
// clicks, while combo boxes stay quiet for code and report user actions. Table rows get a fresh
// form each, so no count or focus carries over.
class TestForm : public TForm {
 public:
  TestForm() {
    SetClientSize(200, 100);
    Show();
  }
};

struct CheckCase {
  const char* name;
  bool start;
  std::function<void(TCheckBox&)> action;
  int clicks;
  bool end;
};

// A click is counted per change of state, not per call: SetChecked(false) on a cleared box gives
// 0, SetChecked(true) gives 1 and leaves it checked.
TEST(CheckBoxEvents, OnClickRunsExactlyWhenTheStateChanges) {
  const CheckCase cases[] = {
      {"set to the same state", false, [](TCheckBox& b) { b.SetChecked(false); }, 0, false},
      {"set from code", false, [](TCheckBox& b) { b.SetChecked(true); }, 1, true},
      {"cleared from code", true, [](TCheckBox& b) { b.SetChecked(false); }, 1, false},
      {"mouse click", false, [](TCheckBox& b) { QTest::mouseClick(b.Widget(), Qt::LeftButton); }, 1, true},
      {"space key", true, [](TCheckBox& b) { QTest::keyClick(b.Widget(), Qt::Key_Space); }, 1, false},
  };
  for (const CheckCase& c : cases) {
    TestForm form;
    auto* box = new TCheckBox(&form);
    box->SetBounds(0, 0, 100, 20);
    box->SetCaption("Echo ON ON ON");  // the click lands on the caption
    // Set before OnClick is attached, because code changes raise it too: with the handler in
    // place, "cleared from code" would count 2, one for the start state and one for the action.
    box->SetChecked(c.start);
    int clicks = 0;
    box->OnClick = [&](TObject* sender) {
      EXPECT_EQ(sender, box);
      ++clicks;
    };
    box->SetFocus();
    c.action(*box);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(box->Checked(), c.end) << c.name;
  }
}

TEST(CheckBoxEvents, ChangingTheStateInsideOnClickRunsItAgainNested) {
  TestForm form;
  auto* box = new TCheckBox(&form);
  std::vector<bool> seen;
  box->OnClick = [&](TObject*) {
    seen.push_back(box->Checked());
    // The nested run finds the box cleared and skips this, which ends the recursion. The push
    // stands before it because SetChecked(false) runs the handler to its end first; pushing
    // afterwards would give false twice.
    if (box->Checked()) box->SetChecked(false);
  };
  box->SetChecked(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

struct ComboCase {
  const char* name;
  TComboBoxStyle style;
  std::function<void(TComboBox&)> action;
  int changes;
  int index;
  std::string text;
};

TEST(ComboBoxEvents, OnlyUserPicksAndEditsRaiseOnChange) {
  // Three items make 0 to 2 valid; 3 and -5 both end as -1 with empty text. Text from code moves
  // the index in the pick list ("b" gives 1), but in the editable box the index stays 0 beside the
  // text "19200".
  const ComboCase cases[] = {
      {"ItemIndex from code", csDropDownList, [](TComboBox& b) { b.SetItemIndex(2); }, 0, 2, "c"},
      {"ItemIndex past the end", csDropDownList, [](TComboBox& b) { b.SetItemIndex(3); }, 0, -1, ""},
      {"ItemIndex below 0", csDropDownList, [](TComboBox& b) { b.SetItemIndex(-5); }, 0, -1, ""},
      {"Text from code", csDropDown, [](TComboBox& b) { b.SetText("19200"); }, 0, 0, "19200"},
      {"Text from code, list", csDropDownList, [](TComboBox& b) { b.SetText("b"); }, 0, 1, "b"},
      {"user picks", csDropDownList, [](TComboBox& b) { static_cast<QComboBox*>(b.Widget())->activated(1); }, 1, 0,
       "a"},
      {"user types", csDropDown, [](TComboBox& b) { QTest::keyClick(b.Widget(), Qt::Key_7); }, 1,
       0,  // the box holds the focus
       "a7"},
  };
  for (const ComboCase& c : cases) {
    TestForm form;
    auto* box = new TComboBox(&form, c.style);
    box->SetItems({"a", "b", "c"});
    box->SetItemIndex(0);
    // The pick list has no line edit, so this is null there. In the editable box the cursor goes
    // behind the "a" with nothing selected, so a typed 7 adds to the text.
    if (QLineEdit* line = static_cast<QComboBox*>(box->Widget())->lineEdit()) line->end(false);
    int changes = 0;
    box->OnChange = [&](TObject*) { ++changes; };
    c.action(*box);
    EXPECT_EQ(changes, c.changes) << c.name;
    if (c.changes == 0) {
      EXPECT_EQ(box->ItemIndex(), c.index) << c.name;
      EXPECT_EQ(box->Text(), c.text) << c.name;
    }
  }
}

}  // namespace

namespace {

TEST(ComboBoxEvents, AutoDropDownOpensTheListWhenTheUserTypes) {
  for (bool auto_drop_down : {true, false}) {
    TestForm form;
    auto* box = new TComboBox(&form, csDropDownList);
    box->SetBounds(0, 0, 80, 21);
    box->SetItems({"COM1", "COM2"});
    box->SetItemIndex(0);
    box->SetAutoDropDown(auto_drop_down);
    box->SetFocus();
    auto* qbox = static_cast<QComboBox*>(box->Widget());
    QTest::keyClick(qbox, Qt::Key_C);
    if (auto_drop_down) {
      EXPECT_EVENTUALLY(qbox->view()->isVisible());
    } else {
      QTest::qWait(50);  // give a wrongly opened list its chance to appear
      EXPECT_FALSE(qbox->view()->isVisible());
    }
    qbox->hidePopup();
  }
}

}  // namespace

namespace {

struct ButtonKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  QString text;
  int clicks;
};

TEST(ButtonEvents, AFocusedButtonClicksOnSpaceAndOnEnter) {
  const ButtonKeyCase cases[] = {
      {"Space", Qt::Key_Space, Qt::NoModifier, " ", 1},
      {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 1},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 1},
      {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, "\r", 1},
      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, "", 0},
      {"a letter", Qt::Key_A, Qt::NoModifier, "a", 0},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 0},
  };
  for (const ButtonKeyCase& c : cases) {
    TestForm form;
    auto* button = new TButton(&form);
    button->SetBounds(10, 10, 25, 25);
    button->SetCaption("->");
    form.Widget()->activateWindow();
    // The focus check below needs an active window, so the test waits for it and stops here if it
    // never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
      EXPECT_EQ(sender, button);
      ++clicks;
    };
    button->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), button->Widget()) << c.name;
    // Click sends press and release, so a button that fired on both would count 2. The text comes
    // from the row, since Enter with Ctrl carries none.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.key, c.text, c.mods);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

}  // namespace

}  // namespace lunesk
