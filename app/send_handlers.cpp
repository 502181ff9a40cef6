// Typed keys and hex bytes going out on the line.
#include <cctype>

#include "app/main_window.h"
#include "platform/sys/str_to_int.h"

namespace lunesk {

void TForm1::Memo1KeyPress(TObject*, unsigned char& Key) {
  VaComm1->WriteChar(Key);  // before the echo: a refused byte is not shown
  if (chbx1->Checked()) writechar(Key);
  Key = 0;  // the terminal area never inserts typed text itself
}

void TForm1::Edit1KeyPress(TObject* Sender, unsigned char& Key) {
  if (Key == 8) return;  // Backspace works on a full box
  if (Key == 13) {
    Button1Click(Sender);
  } else if (Key >= 'a' && Key <= 'f') {
    Key = static_cast<unsigned char>(std::toupper(Key));
  } else if (!std::isxdigit(Key)) {
    Key = 0;
  }
  // Exactly two: after a pasted longer text, typed digits go in again.
  if (Edit1->Text().size() == 2) Key = 0;
}

void TForm1::Button1Click(TObject*) {
  const std::string text = Edit1->Text();
  if (text.empty()) return;
  const unsigned char b = static_cast<unsigned char>(StrToInt("$" + text) & 0xFF);
  if (chbx1->Checked()) writechar(b);  // before the write, unlike typed keys
  VaComm1->WriteChar(b);
  Edit1->Clear();
  Edit1->SetFocus();
}

void TForm1::Edit1Click(TObject*) { Edit1->Clear(); }

void TForm1::chbx1Click(TObject*) { Memo1->SetFocus(); }

}  // namespace lunesk
