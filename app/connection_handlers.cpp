// The port settings panel and the "Connected" box: the four boxes are the
// only source of the port settings, copied into the component on change and
// again at every connect.
#include "app/box_names.h"
#include "app/connect_failure.h"
#include "app/main_window.h"
#include "platform/sys/str_to_int.h"
#include "platform/ui/message_box.h"

namespace lunesk {

void TForm1::cb1Change(TObject*) { VaComm1->SetPortNum(static_cast<unsigned>(cb1->ItemIndex() + 1)); }

void TForm1::cb2Change(TObject*) { VaComm1->SetUserBaudrate(StrToInt(cb2->Text())); }

void TForm1::cb2KeyPress(TObject*, unsigned char& Key) {
  if (Key < '0' || Key > '9') Key = 0;
}

void TForm1::cb3Change(TObject*) {
  static constexpr TVaDatabits kByIndex[] = {db8, db7, db6, db5, db4};
  const int index = cb3->ItemIndex();
  VaComm1->SetDatabits(index >= 0 && index < 5 ? kByIndex[index] : db8);
}

void TForm1::cb4Change(TObject*) {
  static constexpr TVaStopbits kByIndex[] = {sb1, sb15, sb2};
  const int index = cb4->ItemIndex();
  VaComm1->SetStopbits(index >= 0 && index < 3 ? kByIndex[index] : sb1);
}

// Brings the port to the state "Connected" asks for. A failure of any kind
// shows one message, with its cause beneath when there is one to tell, and
// makes the box follow the port instead; that change runs this handler
// again, nested, which finds both in agreement.
void TForm1::chbx3Click(TObject* Sender) {
  Panel1->SetEnabled(!chbx3->Checked());
  Panel1->SetColor(chbx3->Checked() ? clGray : clBtnFace);
  if (chbx3->Checked() != VaComm1->Active()) {
    bool failed = false;
    std::string cause;
    try {
      if (chbx3->Checked()) {
        cb1Change(Sender);
        cb2Change(Sender);
        cb3Change(Sender);
        cb4Change(Sender);
        VaComm1->Open();
      } else {
        VaComm1->Close();
      }
    } catch (const std::exception& error) {
      failed = true;
      cause = ConnectFailureCause(error, kWindowBoxNames);
    } catch (...) {
      failed = true;
    }
    if (failed) {
      ShowMessage(cause.empty() ? "COM port error!" : "COM port error!\n\n" + cause);
      chbx3->SetChecked(VaComm1->Active());
    }
  }
  Memo1->SetFocus();
}

}  // namespace lunesk
