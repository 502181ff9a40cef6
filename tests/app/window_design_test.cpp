// The main window as designed: every control's class, parent, place, text,
// state and Tab order, and how the layout follows a resize.
#include <gtest/gtest.h>

#include "tests/support/eventually.h"
#include "tests/support/key_typing.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/main_window.h"

namespace lunesk {

namespace {

// The pointer to member names a field without a form, and Get resolves it on the fixture's own.
// The left and top values are relative to the parent; width is not compared for labels.
struct Roster {
  const char* name;
  TControl* TForm1::*control;
  const char* parent;
  int left, top, width, height;
  const char* text;  // caption, box text, or nullptr
  int tab;           // -1: never takes the focus
};

template <typename T>
bool Is(TControl* c) {
  return dynamic_cast<T*>(c) != nullptr;
}

// Tries each class that carries text in turn. A control matching none of them gives an empty
// string, as the rows of the two bevels expect.
std::string TextOf(TControl* c) {
  if (auto* l = dynamic_cast<TLabel*>(c)) return l->Caption();
  if (auto* b = dynamic_cast<TCheckBox*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<TButton*>(c)) return b->Caption();
  if (auto* b = dynamic_cast<TComboBox*>(c)) return b->Text();
  if (auto* e = dynamic_cast<TEdit*>(c)) return e->Text();
  if (auto* m = dynamic_cast<TMemo*>(c)) return m->Text();
  if (auto* p = dynamic_cast<TPanel*>(c)) return p->Caption();
  return "";
}

class MainWindow : public testing::Test {
 protected:
  MainWindow() : form(new TForm1) {}
  ~MainWindow() override { delete form; }
  TControl* Get(TControl* TForm1::*member) { return form->*member; }
  // Compares addresses, not names. The "?" equals no parent name in the table, so a control placed
  // elsewhere fails the comparison, with its row's name shown.
  std::string NameOfParent(TControl* c) {
    if (c->Parent() == form) return "Form1";
    if (c->Parent() == form->Panel1) return "Panel1";
    if (c->Parent() == form->Panel2) return "Panel2";
    if (c->Parent() == form->Panel3) return "Panel3";
    return "?";
  }
  TForm1* form;
};

// A pointer to a TMemo* member does not convert to a pointer to a TControl* member, even though
// TMemo derives from TControl, so the table needs this cast to hold fields of different classes in
// one type.
#define M(x) \
  reinterpret_cast<TControl * TForm1::*>(&TForm1::x)  // NOLINT(bugprone-macro-parentheses): x is a member name

TEST_F(MainWindow, EveryControlAsDesigned) {
  // The rows fit together: Panel2 starts at 412, where Memo1 ends, and 412 + 108 gives the client
  // width of 520. Inside Panel2 a margin of 1 is left on each side, so Panel1 spans 1 to 233,
  // Panel3 begins there, and 233 + 181 is 414 of 415. Tab numbers start again at 0 within each
  // parent.
  const Roster roster[] = {
      {"Memo1", M(Memo1), "Form1", 0, 0, 412, 415, "", 0},
      {"Panel2", M(Panel2), "Form1", 412, 0, 108, 415, "", 1},
      {"Panel1", M(Panel1), "Panel2", 1, 1, 106, 232, "", 0},
      {"Label2", M(Label2), "Panel1", 32, 8, 19, 13, "Port", -1},
      {"Label3", M(Label3), "Panel1", 32, 56, 48, 13, "BaudRate", -1},
      {"Label4", M(Label4), "Panel1", 32, 104, 40, 13, "DataBits", -1},
      {"Label5", M(Label5), "Panel1", 32, 152, 39, 13, "StopBits", -1},
      {"cb1", M(cb1), "Panel1", 16, 24, 73, 21, "COM1", 0},
      {"cb2", M(cb2), "Panel1", 16, 72, 73, 21, "9600", 1},
      {"cb3", M(cb3), "Panel1", 16, 120, 73, 21, "8", 2},
      {"cb4", M(cb4), "Panel1", 16, 168, 73, 21, "1", 3},
      {"Panel3", M(Panel3), "Panel2", 1, 233, 106, 181, "", 1},
      {"Bevel1", M(Bevel1), "Panel3", 8, 120, 89, 57, "", -1},
      {"Bevel2", M(Bevel2), "Panel3", 8, 56, 89, 57, "", -1},
      {"Label1", M(Label1), "Panel3", 16, 64, 54, 13, "HEX codes", -1},
      {"chbx3", M(chbx3), "Panel3", 16, 152, 73, 17, "Connected", 0},
      {"chbx1", M(chbx1), "Panel3", 16, 7, 80, 17, "Echo ON", 1},
      {"Edit1", M(Edit1), "Panel3", 16, 80, 41, 21, "", 2},
      {"Button1", M(Button1), "Panel3", 64, 80, 25, 25, "->", 3},
      {"Chbx2", M(Chbx2), "Panel3", 16, 31, 80, 17, "HEX mode", 4},
      {"chbx4", M(chbx4), "Panel3", 16, 128, 73, 17, "AutoConn", 5},
  };
  for (const Roster& r : roster) {
    TControl* c = Get(r.control);
    // Stops the test here, because the checks below dereference the control.
    ASSERT_NE(c, nullptr) << r.name;
    EXPECT_EQ(NameOfParent(c), r.parent) << r.name;
    EXPECT_EQ(c->Left(), r.left) << r.name;
    EXPECT_EQ(c->Top(), r.top) << r.name;
    // A caption's width depends on the font in use, so a label is held to its widget's size hint
    // instead of the number in the row.
    if (Is<TLabel>(c)) {
      EXPECT_EQ(c->Width(), c->Widget()->sizeHint().width()) << r.name << " sizes itself to its caption";
    } else {
      EXPECT_EQ(c->Width(), r.width) << r.name;
    }
    EXPECT_EQ(c->Height(), r.height) << r.name;
    EXPECT_EQ(TextOf(c), r.text) << r.name;
    EXPECT_EQ(c->TabOrder(), r.tab) << r.name;
  }
}

TEST_F(MainWindow, ClassesStylesAndInitialState) {
  EXPECT_TRUE(Is<TMemo>(form->Memo1));
  for (TControl* p : {form->Panel1, form->Panel2, form->Panel3}) EXPECT_TRUE(Is<TPanel>(p));
  for (TControl* b : {form->Bevel1, form->Bevel2}) EXPECT_TRUE(Is<TBevel>(b));
  EXPECT_EQ(form->Caption(), "ASCII / HEX SERIAL TERMINAL");
  EXPECT_EQ(form->ClientWidth(), 520);
  EXPECT_EQ(form->ClientHeight(), 415);
  EXPECT_EQ(form->Position(), poScreenCenter);
  EXPECT_EQ(form->Memo1->Color(), clBlack);
  EXPECT_EQ(form->Memo1->FontPixelHeight(), 11);
  EXPECT_TRUE(form->Memo1->Widget()->font().fixedPitch());
  EXPECT_EQ(form->Memo1->ScrollBars(), ssVertical);
  EXPECT_TRUE(form->Memo1->WordWrap());
  EXPECT_TRUE(form->Memo1->WantReturns());
  EXPECT_FALSE(form->Memo1->WantTabs());
  EXPECT_EQ(form->Panel1->Color(), clBtnFace);
  EXPECT_TRUE(form->Panel1->Enabled());
  EXPECT_EQ(form->cb1->Style(), csDropDownList);
  EXPECT_EQ(form->cb2->Style(), csDropDown);
  EXPECT_EQ(form->cb3->Style(), csDropDownList);
  EXPECT_EQ(form->cb4->Style(), csDropDownList);
  EXPECT_EQ(form->cb1->Items(),
            (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
  EXPECT_EQ(form->cb2->Items(), (std::vector<std::string>{"110", "300", "600", "1200", "2400", "4800", "9600", "19200",
                                                          "38400", "56000", "57600", "115200", "256000"}));
  EXPECT_EQ(form->cb3->Items(), (std::vector<std::string>{"8", "7", "6", "5", "4"}));
  EXPECT_EQ(form->cb4->Items(), (std::vector<std::string>{"1", "1.5", "2"}));
  // Counting from 0, entry 6 of the rates above is "9600", the same rate as the port's
  // UserBaudrate below.
  EXPECT_EQ(form->cb2->ItemIndex(), 6);
  for (TCheckBox* b : {form->chbx1, form->Chbx2, form->chbx3, form->chbx4}) EXPECT_FALSE(b->Checked());
  EXPECT_EQ(form->Edit1->MaxLength(), 0);
  EXPECT_FALSE(form->VaComm1->Active());
  EXPECT_EQ(form->VaComm1->PortNum(), 1u);
  EXPECT_EQ(form->VaComm1->DeviceName(), "COM%d");
  EXPECT_EQ(form->VaComm1->Baudrate(), brUser);
  EXPECT_EQ(form->VaComm1->UserBaudrate(), 9600);
  EXPECT_EQ(form->VaComm1->Buffers().WriteSize, 2048);
  EXPECT_EQ(form->VaComm1->Buffers().WriteTimeout, 1000);
}

TEST_F(MainWindow, TabVisitsTheControlsInDesignOrderAndSkipsALockedPanel) {
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
  QApplication::setActiveWindow(form->Widget());
  // Follows the tab numbers depth first: Memo1 is 0 in the form, then Panel2 leads to Panel1's
  // four boxes and on to Panel3's six controls. Memo1 stands at the end again because Tab wraps
  // round.
  const std::vector<TControl*> expected = {form->Memo1,   form->cb1,   form->cb2,   form->cb3,
                                           form->cb4,     form->chbx3, form->chbx1, form->Edit1,
                                           form->Button1, form->Chbx2, form->chbx4, form->Memo1};
  ASSERT_EVENTUALLY(form->Memo1->Focused());
  // Starts at 1, since entry 0 already has the focus before the first key.
  for (size_t i = 1; i < expected.size(); ++i) {
    Type(Qt::Key_Tab);
    EXPECT_TRUE(expected[i]->Focused()) << "Tab step " << i;
  }
  Type(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(form->chbx4->Focused());

  // Disabling the panel takes its four boxes out of the round, so Tab from Memo1 lands on the
  // first control of Panel3.
  form->Panel1->SetEnabled(false);
  form->Memo1->SetFocus();
  Type(Qt::Key_Tab);
  EXPECT_TRUE(form->chbx3->Focused());
}

TEST_F(MainWindow, NewRoomGoesToTheTerminalAndTheUpperPanel) {
  // The form grows by 300 by 200. Panel2 keeps its width of 108, which leaves Memo1 820 - 108 =
  // 712; Panel3 keeps its height of 181, so Panel1 grows from 232 to 432.
  form->SetClientSize(820, 615);
  EXPECT_EQ(form->Memo1->Width(), 712);
  EXPECT_EQ(form->Memo1->Height(), 615);
  EXPECT_EQ(form->Panel2->Left(), 712);
  EXPECT_EQ(form->Panel2->Width(), 108);
  EXPECT_EQ(form->Panel2->Height(), 615);
  EXPECT_EQ(form->Panel3->Height(), 181);
  EXPECT_EQ(form->Panel3->Top(), 615 - 1 - 181);
  EXPECT_EQ(form->Panel1->Height(), 615 - 2 - 181);
  EXPECT_EQ(form->cb4->Top(), 168);  // children keep their offsets
  EXPECT_EQ(form->chbx3->Top(), 152);
  // Below the designed size the memo gives up the room: 300 - 108 = 192.
  form->SetClientSize(300, 250);
  EXPECT_EQ(form->Memo1->Width(), 192);
  EXPECT_EQ(form->Panel2->Width(), 108);
  EXPECT_EQ(form->Panel3->Height(), 181);
}

}  // namespace

}  // namespace lunesk
