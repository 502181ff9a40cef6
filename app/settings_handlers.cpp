// The settings file: its path fixed at creation, loaded once at the first
// activation, written at every close request.
#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "platform/sys/current_directory.h"
#include "platform/sys/ini_file.h"
#include "settings/settings_file.h"

void TForm1::FormCreate(TObject*) {
  SettingsLoaded = false;
  SettingsFileName = SettingsPathIn(GetCurrentDirectory());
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

// A failed write raises, which abandons the close; the next request saves again.
void TForm1::FormClose(TObject*, TCloseAction&) {
  auto ini = std::make_unique<TIniFile>(SettingsFileName);
  ini->WriteInteger("Dimensions", "Width", Width());
  ini->WriteInteger("Dimensions", "Height", Height());
  ini->WriteBool("Flags", "Echo", chbx1->Checked());
  ini->WriteBool("Flags", "Hex", Chbx2->Checked());
  ini->WriteBool("Flags", "AutoConnect", chbx4->Checked());
  ini->WriteInteger("Serial", "NComIndex", cb1->ItemIndex());
  ini->WriteString("Serial", "BRText", cb2->Text());
  ini->WriteInteger("Serial", "DBIndex", cb3->ItemIndex());
  ini->WriteInteger("Serial", "SBIndex", cb4->ItemIndex());
}
