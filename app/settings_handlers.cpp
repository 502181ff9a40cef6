// The settings file: its path fixed at creation, loaded once at the first
// activation, written at every close request.
#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "app/settings_file_name.h"
#include "platform/sys/current_directory.h"
#include "platform/sys/exception.h"
#include "platform/sys/ini_file.h"
#include "platform/ui/message_box.h"
#include "settings/settings_file.h"

namespace lunesk {

void TForm1::FormCreate(TObject*) {
  SettingsLoaded = false;
  SettingsFileName = SettingsPathIn(GetCurrentDirectory(), kSettingsFileName);
}

// Each step runs the handlers it sets off to their end before the next.
void TForm1::FormActivate(TObject*) {
  if (SettingsLoaded) return;
  auto ini = std::make_unique<TIniFile>(SettingsFileName);
  const int min_width = ini->ReadInteger("Dimensions", "MinWidth", 200);
  SetWidth(std::max(min_width, ini->ReadInteger("Dimensions", "Width", 515)));
  const int min_height = ini->ReadInteger("Dimensions", "MinHeight", 200);
  SetHeight(std::max(min_height, ini->ReadInteger("Dimensions", "Height", 420)));
  chbx1->SetChecked(ini->ReadBool("Flags", "Echo", false));
  Chbx2->SetChecked(ini->ReadBool("Flags", "Hex", false));
  chbx4->SetChecked(ini->ReadBool("Flags", "AutoConnect", false));
  cb1->SetItemIndex(ini->ReadInteger("Serial", "NComIndex", 0));
  cb2->SetText(ini->ReadString("Serial", "BRText", "9600"));
  cb3->SetItemIndex(ini->ReadInteger("Serial", "DBIndex", 0));
  cb4->SetItemIndex(ini->ReadInteger("Serial", "SBIndex", 0));
  if (chbx4->Checked()) chbx3->SetChecked(true);
  ini.reset();
  SettingsLoaded = true;
}

namespace {

// Asked after a save has failed and been shown.
constexpr const char* kCloseWithoutSaving = "Close without saving the settings?";

// Each key is written at once; a failed write raises and the keys after it
// are not written.
void WriteSettings(TForm1& form) {
  auto ini = std::make_unique<TIniFile>(SettingsFileName);
  ini->WriteInteger("Dimensions", "Width", form.Width());
  ini->WriteInteger("Dimensions", "Height", form.Height());
  ini->WriteBool("Flags", "Echo", form.chbx1->Checked());
  ini->WriteBool("Flags", "Hex", form.Chbx2->Checked());
  ini->WriteBool("Flags", "AutoConnect", form.chbx4->Checked());
  ini->WriteInteger("Serial", "NComIndex", form.cb1->ItemIndex());
  ini->WriteString("Serial", "BRText", form.cb2->Text());
  ini->WriteInteger("Serial", "DBIndex", form.cb3->ItemIndex());
  ini->WriteInteger("Serial", "SBIndex", form.cb4->ItemIndex());
}

}  // namespace

// A failed save is shown as any error is, and then the user decides: Yes
// closes the window without the settings, No keeps it open, and the next
// close request saves again. Without the choice a folder that cannot be
// written would leave a window that never closes.
void TForm1::FormClose(TObject*, TCloseAction& Action) {
  try {
    WriteSettings(*this);
  } catch (const EIniFileException& error) {
    ShowErrorMessage(error.Message());
    if (!AskYesNo(kCloseWithoutSaving)) Action = caNone;
  }
}

}  // namespace lunesk
