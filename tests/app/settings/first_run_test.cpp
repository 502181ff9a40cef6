// A first run in a directory without a settings file: the defaults, and the
// file that the close request writes.
#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "tests/app/settings/settings_run.h"

namespace {

using FirstRun = SettingsRun;

TEST_F(FirstRun, StartsWithTheDefaultsAndWritesNothingUntilClosed) {
  Start();
  EXPECT_EQ(form->Width(), 515);
  EXPECT_EQ(form->Height(), 420);
  EXPECT_FALSE(form->chbx1->Checked());
  EXPECT_FALSE(form->Chbx2->Checked());
  EXPECT_FALSE(form->chbx4->Checked());
  EXPECT_FALSE(form->chbx3->Checked());
  EXPECT_EQ(form->cb1->Text(), "COM1");
  EXPECT_EQ(form->cb2->Text(), "9600");
  EXPECT_EQ(form->cb3->Text(), "8");
  EXPECT_EQ(form->cb4->Text(), "1");
  EXPECT_FALSE(form->VaComm1->Active());
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_FALSE(SettingsExist()) << "the load must not create the file";
}

TEST_F(FirstRun, CloseWritesTheTwelveLinesOfANewFile) {
  Start();
  ASSERT_TRUE(RequestClose());
  ASSERT_TRUE(SettingsExist());
  const std::string content = ReadSettings();
  EXPECT_EQ(NonBlankLines(content),
            (std::vector<std::string>{"[Dimensions]", "Width=515", "Height=420", "[Flags]", "Echo=0", "Hex=0",
                                      "AutoConnect=0", "[Serial]", "NComIndex=0", "BRText=9600", "DBIndex=0",
                                      "SBIndex=0"}));
  EXPECT_EQ(content.find('\r'), std::string::npos) << "line ends are LF alone";
  EXPECT_EQ(content.back(), '\n');
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FirstRun, ThePathIsFixedFromTheWorkingDirectoryAtCreation) {
  Create();
  EXPECT_FALSE(SettingsLoaded);
  EXPECT_EQ(SettingsFileName, SettingsPath());
}

}  // namespace
