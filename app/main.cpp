// Lunesk: a serial terminal. Starts the application with its one window.
#include "app/main_window.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Lunesk");
  Application->CreateForm(Form1);
  return Application->Run();
}
