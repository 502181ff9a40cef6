/*
 * Joins the controls, the serial port and the handlers in one class, whose public pointers are the
 * state the handlers share. The constructor makes the controls and the port component, then wires
 * their events. A key typed in Memo1 goes out through VaComm1; received bytes come in through
 * VaComm1RxChar and reach Memo1 by writechar, as the local echo does. chbx3 opens and closes the
 * port.
 */
#pragma once
// The main window: every control of the terminal, the serial port component,
// and, as event handlers, all of the program's behaviour.
#include "platform/serial/va_comm.h"
#include "platform/ui/bevel.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"

namespace lunesk {

class TForm1 : public TForm {
 public:
  TForm1();
  ~TForm1() override;

  TMemo* Memo1;
  TPanel* Panel2;
  TPanel* Panel1;
  TComboBox* cb1;
  TComboBox* cb2;
  TComboBox* cb3;
  TComboBox* cb4;
  TPanel* Panel3;
  TCheckBox* chbx3;
  TCheckBox* chbx1;
  TEdit* Edit1;
  TButton* Button1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TCheckBox* Chbx2;
  TBevel* Bevel1;
  TBevel* Bevel2;
  TLabel* Label1;
  // Has no parent control, unlike the members above, so the destructor deletes it.
  TVaComm* VaComm1;
  TCheckBox* chbx4;

  void VaComm1RxChar(TObject* Sender, int Count);
  void Memo1KeyPress(TObject* Sender, unsigned char& Key);
  void Edit1KeyPress(TObject* Sender, unsigned char& Key);
  void Button1Click(TObject* Sender);
  void Edit1Click(TObject* Sender);
  void cb1Change(TObject* Sender);
  void cb2Change(TObject* Sender);
  void cb2KeyPress(TObject* Sender, unsigned char& Key);
  void cb3Change(TObject* Sender);
  void cb4Change(TObject* Sender);
  void chbx3Click(TObject* Sender);
  void Chbx2Click(TObject* Sender);
  void writechar(unsigned char b);
  void chbx1Click(TObject* Sender);
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormActivate(TObject* Sender);
};

extern TForm1* Form1;

}  // namespace lunesk
