// A first run in a directory without a settings file: the defaults, and the
// file that the close request writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings_file.h"
#include "tests/app/settings/settings_run.h"

namespace lunesk {

namespace {

using FirstRun = SettingsRun;

TEST_F(FirstRun, StartsWithTheDefaultsAndWritesNothingUntilClosed) {
  Start();
  // With no file there are no stored sizes, so these are the load's own defaults, which differ
  // from the design size of a window that was never activated.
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
  // Compared in order: a new file has a fixed layout, with every key written even when it holds
  // its default.
  EXPECT_EQ(NonBlankLines(content), (std::vector<std::string>{"[Dimensions]", "Width=515", "Height=420", "[Flags]",
                                                              "Echo=0", "Hex=0", "AutoConnect=0", "[Serial]",
                                                              "NComIndex=0", "BRText=9600", "DBIndex=0", "SBIndex=0"}));
  // Checked on the raw text, since splitting into lines could hide a stray CR or a missing final
  // line end.
  EXPECT_EQ(content.find('\r'), std::string::npos) << "line ends are LF alone";
  EXPECT_EQ(content.back(), '\n');
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FirstRun, ThePathIsFixedFromTheWorkingDirectoryAtCreation) {
  Create();
  // Create alone settles the path; the load waits for the first activation.
  EXPECT_FALSE(SettingsLoaded);
  EXPECT_EQ(SettingsFileName, SettingsPath());
}

// The root directory's text ends in its separator already.
TEST_F(FirstRun, InTheRootDirectoryThePathHasOneSeparator) {
  std::filesystem::current_path("/");
  // Stops at creation, with no close request, so the test never tries to write in the root
  // directory.
  Create();
  EXPECT_EQ(SettingsFileName, "/Brisko.ini");
}

TEST_F(FirstRun, ADeepWorkingDirectoryStillGivesTheFullPath) {
  // Each round of the loop adds 41 characters, a separator and forty letters, until the path
  // passes 300. The length is spread over many folders because a single name is commonly limited
  // to 255 bytes.
  std::filesystem::path deep = Directory();
  while (deep.string().size() <= 300) deep /= std::string(40, 'd');
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  Start();
  // The comparison with the whole string would catch a path cut off at a fixed length.
  EXPECT_EQ(SettingsFileName, deep.string() + "/Brisko.ini");
  ASSERT_TRUE(RequestClose());
  EXPECT_TRUE(std::filesystem::exists(deep / "Brisko.ini"));
}

// The save does not depend on a load having happened: it writes the design
// values over whatever was stored.
TEST_F(FirstRun, ClosedBeforeItsFirstActivationTheWindowWritesItsDesign) {
  // Each flag and serial value here differs from the design's, so one left over from the old file
  // would fail the comparison.
  WriteSettings(
      "[Dimensions]\nWidth=640\nHeight=480\n[Flags]\nEcho=1\nHex=1\nAutoConnect=1\n"
      "[Serial]\nNComIndex=3\nBRText=115200\nDBIndex=2\nSBIndex=1\n");
  Create();
  ASSERT_TRUE(RequestClose());
  EXPECT_FALSE(SettingsLoaded);
  // The expected size is taken from the form because Width and Height are outer sizes, while the
  // design fixes the client area.
  EXPECT_EQ(
      NonBlankLines(ReadSettings()),
      (std::vector<std::string>{"[Dimensions]", "Width=" + std::to_string(form->Width()),
                                "Height=" + std::to_string(form->Height()), "[Flags]", "Echo=0", "Hex=0",
                                "AutoConnect=0", "[Serial]", "NComIndex=0", "BRText=9600", "DBIndex=0", "SBIndex=0"}));
  // Still the design's client area: the load's 515 by 420 was never applied.
  EXPECT_EQ(form->ClientWidth(), 520);
  EXPECT_EQ(form->ClientHeight(), 415);
}

}  // namespace

}  // namespace lunesk
