// Auto-connect at start-up: the loaded port settings open the port through
// "Connected", or the failure is shown and "AutoConn" stays on for next time.
#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "tests/app/settings/settings_run.h"
#include "tests/support/eventually.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

namespace {

// form belongs to the SettingsRun base, whose members outlive config and pty, so the destructor
// has to drop it by hand.
class AutoConnect : public SettingsRun {
 protected:
  // The window goes first, so the port closes before its far end does.
  ~AutoConnect() override { form.reset(); }
  ScratchConfigHome config;
  PtyPort pty;
};

TEST_F(AutoConnect, OpensTheLoadedPortAtTheLoadedRate) {
  // The stored index counts from zero: NComIndex=1 selects COM2, so it is COM2 that gets linked to
  // the pseudo-terminal.
  config.LinkCom(2, pty.SlavePath());
  WriteSettings("[Flags]\nAutoConnect=1\n[Serial]\nNComIndex=1\nBRText=19200\n");
  Start();
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_TRUE(form->VaComm1->Active());
  EXPECT_EQ(form->VaComm1->PortNum(), 2u);
  // Read at the far end of the line. 19200 differs from the 9600 default, so a match shows that
  // the loaded rate was used.
  EXPECT_EQ(pty.SlaveLineRate(), 19200);
  // chbx3 shows the connection and chbx4 the stored AutoConnect flag; the two part ways when
  // opening fails.
  EXPECT_TRUE(form->chbx3->Checked());
  EXPECT_TRUE(form->chbx4->Checked());
  EXPECT_FALSE(form->Panel1->Enabled());
  EXPECT_EQ(form->Panel1->Color(), clGray);

  pty.Write("on the line");  // really the pseudo-terminal that opened
  EXPECT_TRUE(Eventually([&] { return form->Memo1->Text() == "on the line"; }, kPatience, TurnEventLoop))
      << form->Memo1->Text();
}

TEST_F(AutoConnect, AFailureIsShownAndAutoConnectIsSavedOn) {
  config.LinkCom(2, config.Path() + "/unplugged");
  WriteSettings("[Flags]\nAutoConnect=1\n[Serial]\nNComIndex=1\nBRText=19200\n");
  // Starts false, so the test also fails if no message ever runs the callback.
  bool loading_when_shown = false;
  messages.while_shown = [&](const ShownMessage&) { loading_when_shown = !SettingsLoaded; };
  Start();
  ASSERT_EQ(messages.Texts().size(), 1u);
  // rfind with position 0 can match only at the start, which makes this a prefix check; whatever
  // follows in the message is left open.
  EXPECT_EQ(
      messages.Texts()[0].rfind("COM port error!\n\nCOM2 is " + config.Path() + "/unplugged, which does not exist", 0),
      0u)
      << messages.Texts()[0];
  EXPECT_TRUE(loading_when_shown) << "the error belongs to the start-up";
  EXPECT_FALSE(form->chbx3->Checked());
  EXPECT_TRUE(form->chbx4->Checked());
  EXPECT_FALSE(form->VaComm1->Active());
  EXPECT_TRUE(form->Panel1->Enabled());

  ASSERT_TRUE(RequestClose());
  // chbx3 is clear by now, so AutoConnect=1 can be written only if the save follows chbx4.
  const auto lines = NonBlankLines(ReadSettings());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "AutoConnect=1"), lines.end());
}

TEST_F(AutoConnect, OffLeavesThePortClosedWhateverTheBoxesSay) {
  config.LinkCom(2, pty.SlavePath());
  WriteSettings("[Flags]\nAutoConnect=0\n[Serial]\nNComIndex=1\nBRText=19200\n");
  Start();
  EXPECT_FALSE(form->VaComm1->Active());
  EXPECT_FALSE(form->chbx3->Checked());
  EXPECT_TRUE(form->Panel1->Enabled());
  // The index is still loaded with the flag off; only the opening is skipped.
  EXPECT_EQ(form->cb1->Text(), "COM2");
}

}  // namespace

}  // namespace lunesk
