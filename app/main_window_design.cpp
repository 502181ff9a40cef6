// The main window as designed: every control with its place, text and
// initial state, the serial port component's settings, and the event wiring.
#include "app/disconnect_notice.h"
#include "app/main_window.h"

namespace lunesk {

TForm1* Form1 = nullptr;

namespace {

TLabel* NewLabel(TWinControl* parent, int left, int top, int width, const char* caption) {
  auto* label = new TLabel(parent);
  label->SetBounds(left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

TComboBox* NewCombo(TWinControl* parent, TComboBoxStyle style, int top, const std::vector<std::string>& items,
                    int index, int tab) {
  auto* box = new TComboBox(parent, style);
  box->SetBounds(16, top, 73, 21);
  box->SetItems(items);
  box->SetItemIndex(index);
  // Lists that can only be picked from drop down by themselves; cb2, which takes typed text, does
  // not.
  box->SetAutoDropDown(style == csDropDownList);
  box->SetItemHeight(13);
  box->SetTabOrder(tab);
  return box;
}

TCheckBox* NewCheck(TWinControl* parent, int top, int width, const char* caption, int tab) {
  auto* box = new TCheckBox(parent);
  box->SetBounds(16, top, width, 17);
  box->SetCaption(caption);
  box->SetTabOrder(tab);
  return box;
}

TPanel* NewPanel(TWinControl* parent, TAlign align, int left, int top, int width, int height, int tab) {
  auto* panel = new TPanel(parent);
  panel->SetBounds(left, top, width, height);
  panel->SetAlign(align);
  panel->SetTabOrder(tab);
  panel->SetColor(clBtnFace);
  return panel;
}

// Frames a group of controls, 57 high: from 56 to 113 around Label1, Edit1 and Button1, and from
// 120 to 177 around chbx4 and chbx3.
TBevel* NewBevel(TWinControl* parent, int top) {
  auto* bevel = new TBevel(parent);
  bevel->SetBounds(8, top, 89, 57);
  bevel->SetShape(bsBox, bvLowered);
  return bevel;
}

// The memo's width of 412 and Panel2's 108 add up to the client width of 520.
void DesignTerminal(TForm1& f) {
  f.Memo1 = new TMemo(&f);
  f.Memo1->SetBounds(0, 0, 412, 415);
  f.Memo1->SetAlign(alClient);
  f.Memo1->SetColor(clBlack);
  f.Memo1->SetFont("Courier", 11, clLime);
  f.Memo1->SetScrollBars(ssVertical);
  f.Memo1->SetWantReturns(true);
  f.Memo1->SetTabOrder(0);
}

// Panel2 must exist by now, being the parent. Its 108 by 415 leave a border of one around the two
// inner panels: 1 + 106 + 1 across, 1 + 232 + 181 + 1 down.
void DesignPortPanel(TForm1& f) {
  f.Panel1 = NewPanel(f.Panel2, alClient, 1, 1, 106, 232, 0);
  f.Label2 = NewLabel(f.Panel1, 32, 8, 19, "Port");
  f.Label3 = NewLabel(f.Panel1, 32, 56, 48, "BaudRate");
  f.Label4 = NewLabel(f.Panel1, 32, 104, 40, "DataBits");
  f.Label5 = NewLabel(f.Panel1, 32, 152, 39, "StopBits");
  // cb1Change takes the index plus one as the port number, so the list has to start at COM1 and
  // leave no gap: COM3 at index 2 gives 3.
  f.cb1 =
      NewCombo(f.Panel1, csDropDownList, 24, {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}, 0, 0);
  // Index 6 is "9600", the rate DesignSerialPort starts the component with.
  f.cb2 = NewCombo(
      f.Panel1, csDropDown, 72,
      {"110", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "56000", "57600", "115200", "256000"}, 6,
      1);
  // The order has to match kByIndex in cb3Change, which turns index 1, "7", into db7.
  f.cb3 = NewCombo(f.Panel1, csDropDownList, 120, {"8", "7", "6", "5", "4"}, 0, 2);
  // Matched by position with kByIndex in cb4Change: index 1, "1.5", gives sb15.
  f.cb4 = NewCombo(f.Panel1, csDropDownList, 168, {"1", "1.5", "2"}, 0, 3);
}

void DesignControlPanel(TForm1& f) {
  f.Panel3 = NewPanel(f.Panel2, alBottom, 1, 233, 106, 181, 1);
  f.Bevel1 = NewBevel(f.Panel3, 120);
  f.Bevel2 = NewBevel(f.Panel3, 56);
  f.Label1 = NewLabel(f.Panel3, 16, 64, 54, "HEX codes");
  f.chbx3 = NewCheck(f.Panel3, 152, 73, "Connected", 0);
  f.chbx1 = NewCheck(f.Panel3, 7, 80, "Echo ON", 1);
  f.Edit1 = new TEdit(f.Panel3);
  f.Edit1->SetBounds(16, 80, 41, 21);
  f.Edit1->SetTabOrder(2);
  f.Button1 = new TButton(f.Panel3);
  f.Button1->SetBounds(64, 80, 25, 25);
  f.Button1->SetCaption("->");
  f.Button1->SetTabOrder(3);
  f.Chbx2 = NewCheck(f.Panel3, 31, 80, "HEX mode", 4);
  f.chbx4 = NewCheck(f.Panel3, 128, 73, "AutoConn", 5);
}

void DesignSerialPort(TForm1& f) {
  f.VaComm1 = new TVaComm();
  f.VaComm1->SetPortNum(1);
  f.VaComm1->SetDeviceName("COM%d");
  f.VaComm1->SetUserBaudrate(9600);
  // cb2Change calls only SetUserBaudrate, so brUser is chosen just here and has to stay.
  f.VaComm1->SetBaudrate(brUser);
  // A reference, so the assignments reach the component's own settings and not a copy.
  TVaFlowControl& flow = f.VaComm1->FlowControl();
  flow.OutCtsFlow = false;
  flow.OutDsrFlow = false;
  flow.ControlDtr = dtrDisabled;
  flow.ControlRts = rtsDisabled;
  flow.XonXoffOut = false;
  flow.XonXoffIn = false;
  flow.DsrSensitivity = false;
  flow.TxContinueOnXoff = false;
}

// The bindings hold the form's bare address, so the form must stay where it is for as long as an
// event can fire.
void WireEvents(TForm1& f) {
  using namespace std::placeholders;
  f.OnCreate = std::bind(&TForm1::FormCreate, &f, _1);
  f.OnActivate = std::bind(&TForm1::FormActivate, &f, _1);
  f.OnClose = std::bind(&TForm1::FormClose, &f, _1, _2);
  f.Memo1->OnKeyPress = std::bind(&TForm1::Memo1KeyPress, &f, _1, _2);
  f.cb1->OnChange = std::bind(&TForm1::cb1Change, &f, _1);
  f.cb2->OnChange = std::bind(&TForm1::cb2Change, &f, _1);
  f.cb2->OnKeyPress = std::bind(&TForm1::cb2KeyPress, &f, _1, _2);
  f.cb3->OnChange = std::bind(&TForm1::cb3Change, &f, _1);
  f.cb4->OnChange = std::bind(&TForm1::cb4Change, &f, _1);
  f.chbx3->OnClick = std::bind(&TForm1::chbx3Click, &f, _1);
  // chbx3Click reads chbx3 and not Sender, so a click on chbx4 leaves the port as it is while
  // chbx3 agrees with it.
  f.chbx4->OnClick = std::bind(&TForm1::chbx3Click, &f, _1);
  f.chbx1->OnClick = std::bind(&TForm1::chbx1Click, &f, _1);
  f.Chbx2->OnClick = std::bind(&TForm1::Chbx2Click, &f, _1);
  f.Edit1->OnClick = std::bind(&TForm1::Edit1Click, &f, _1);
  f.Edit1->OnKeyPress = std::bind(&TForm1::Edit1KeyPress, &f, _1, _2);
  f.Button1->OnClick = std::bind(&TForm1::Button1Click, &f, _1);
  f.VaComm1->OnRxChar = std::bind(&TForm1::VaComm1RxChar, &f, _1, _2);
  f.VaComm1->DisconnectNotice = DisconnectedNotice;
}

}  // namespace

TForm1::TForm1() {
  SetCaption("ASCII / HEX SERIAL TERMINAL");
  SetClientSize(520, 415);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  SetIcon(":/lunesk.xpm");
  DesignTerminal(*this);
  // Made before the two panels that sit in it, as the pointer has no value until this line.
  Panel2 = NewPanel(this, alRight, 412, 0, 108, 415, 1);
  DesignPortPanel(*this);
  DesignControlPanel(*this);
  DesignSerialPort(*this);
  // Wired after the design, so that setting the first items and rates runs none of the form's
  // handlers; cb1Change and its like also need VaComm1, which is made just before.
  WireEvents(*this);
  FinishCreate();
}

// The component goes with the window and closes an open port.
TForm1::~TForm1() { delete VaComm1; }

}  // namespace lunesk
