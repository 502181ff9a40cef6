#pragma once
// The main window, shown, with "COM2" leading to a pseudo-terminal whose far
// end the test holds, message boxes answered by a recorder, and the working
// directory in a scratch folder so no settings file of the user is touched.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "tests/support/key_typing.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_config_home.h"

class QWidget;

namespace lunesk {

class LineWindow : public testing::Test {
 protected:
  LineWindow();
  ~LineWindow() override;

  // As the user picks an item from the box's list.
  static void Pick(TComboBox* box, int index);
  // Empties the baud box from code, then types `digits` into it.
  void TypeBaud(const std::string& digits);
  // Picks COM2 and ticks "Connected"; the port must open.
  void Connect();
  // Everything the window sent since the last call: writes a marker byte
  // straight to the component and reads the far end up to it.
  std::string SentSoFar();

  std::string Shown() const { return form->Memo1->Text(); }
  QWidget* Focus() const;

  ScratchConfigHome home;
  PtyPort pty;
  MessageRecorder messages;
  TForm1* form = nullptr;

 private:
  std::string saved_directory_;
};

}  // namespace lunesk
