// Received bytes, and the one rendering they share with the local echo.
#include "app/main_window.h"

namespace lunesk {

void TForm1::VaComm1RxChar(TObject*, int) {
  const std::string received = VaComm1->ReadText();
  for (unsigned char b : received) writechar(b);
}

// Appends the byte's rendering and leaves the caret, with nothing selected,
// at the end. Appending (rather than rewriting the whole text) keeps each
// byte's cost independent of how much is already shown.
void TForm1::writechar(unsigned char b) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  if (Chbx2->Checked()) {
    const char rendering[3] = {kHexDigits[b >> 4], kHexDigits[b & 0x0F], ' '};
    Memo1->Append(std::string_view(rendering, 3));
  } else {
    const char rendering = static_cast<char>(b == 0 ? 1 : b);  // a 0 would end the text
    Memo1->Append(std::string_view(&rendering, 1));
  }
  Memo1->SetSelStart(Memo1->GetTextLen());
}

void TForm1::Chbx2Click(TObject*) {
  Memo1->Clear();
  Memo1->SetFocus();
}

}  // namespace lunesk
