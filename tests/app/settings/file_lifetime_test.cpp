// The file across one run: what the save keeps of a file made by hand, the
// load happening once only, and the path staying where the run began.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "settings/settings_file.h"
#include "tests/app/settings/settings_run.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

// Section name -> its non-blank lines, in the order of the file; lines
// before the first section go under "".
std::map<std::string, std::vector<std::string>> Sections(const std::string& content) {
  std::map<std::string, std::vector<std::string>> sections;
  std::string current;
  for (const std::string& line : NonBlankLines(content)) {
    // front() needs a non-empty line, which holds because blank ones are dropped by NonBlankLines.
    if (line.front() == '[') {
      current = line;
      // Counted before the entry is made below. The check is not fatal, so the lines of a repeated
      // section are added to those of the first.
      EXPECT_EQ(sections.count(current), 0u) << "section repeated: " << line;
      // Makes the entry even when no line follows, so that an empty section still counts in
      // size().
      sections[current];
    } else {
      sections[current].push_back(line);
    }
  }
  return sections;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST_F(SettingsRun, WhatTheProgramDoesNotUseSurvivesTheSave) {
  // Height and the whole of Flags are left out, so the load must fall back to 420 and the save
  // must add the missing keys and section.
  WriteSettings(
      "; made by hand\n"
      "[Extra]\ncolour=blue\n\n"
      "[Dimensions]\nMinWidth=210\nWidth=300\nNote=wide\nMinHeight=250\n\n"
      "[Serial]\nCustom=yes\nBRText=57600\n");
  Start();
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 420);
  EXPECT_EQ(form->cb2->Text(), "57600");
  ASSERT_TRUE(RequestClose());

  auto sections = Sections(ReadSettings());
  EXPECT_EQ(sections[""], std::vector<std::string>{"; made by hand"});
  EXPECT_EQ(sections["[Extra]"], std::vector<std::string>{"colour=blue"});
  // Where the save puts a new key among existing lines is left open, so both sides are compared in
  // sorted order.
  auto sorted = [](std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  EXPECT_EQ(sorted(sections["[Dimensions]"]),
            sorted({"MinWidth=210", "Width=300", "Note=wide", "MinHeight=250", "Height=420"}));
  EXPECT_EQ(sorted(sections["[Serial]"]),
            sorted({"Custom=yes", "BRText=57600", "NComIndex=0", "DBIndex=0", "SBIndex=0"}));
  // This section is new, so its lines are compared unsorted, in the order they are written.
  EXPECT_EQ(sections["[Flags]"], (std::vector<std::string>{"Echo=0", "Hex=0", "AutoConnect=0"}));
  // The lines before any section, plus Extra, Dimensions, Serial and Flags. A section added by the
  // save under another name would make six.
  EXPECT_EQ(sections.size(), 5u);
}

TEST_F(SettingsRun, NamesInOtherLetterCaseAreFoundAndReplacedInPlace) {
  WriteSettings("[dimensions]\nwidth=300\nHEIGHT=250\n[FLAGS]\necho=1\n[serial]\nncomindex=2\n");
  Start();
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 250);
  EXPECT_TRUE(form->chbx1->Checked());
  EXPECT_EQ(form->cb1->Text(), "COM3");
  ASSERT_TRUE(RequestClose());

  std::map<std::string, int> names;  // every section and key, by lower-case name
  // A section line has no '=', so find gives npos and substr keeps it whole, while "width=300"
  // becomes "width". Keys that differ only in case share one count, and a second copy makes it 2.
  for (const std::string& line : NonBlankLines(ReadSettings())) names[Lower(line.substr(0, line.find('=')))]++;
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name << " appears more than once";
  // Three sections and nine keys: two in Dimensions, three in Flags, four in Serial.
  EXPECT_EQ(names.size(), 3u + 9u);
}

TEST_F(SettingsRun, OnlyTheFirstActivationLoads) {
  WriteSettings("[Dimensions]\nWidth=600\n[Serial]\nNComIndex=1\n");
  Start();
  // These values differ from what the window holds by now, so a second load would show in the
  // checks below.
  const std::string changed = "[Dimensions]\nWidth=300\n[Flags]\nEcho=1\nHex=1\n[Serial]\nNComIndex=5\n";
  WriteSettings(changed);
  form->cb1->SetItemIndex(2);
  form->Memo1->SetText("still here");

  // Calls the handler directly, as a later activation would.
  form->OnActivate(form.get());
  EXPECT_TRUE(SettingsLoaded);
  EXPECT_EQ(form->Width(), 600);
  EXPECT_FALSE(form->chbx1->Checked());
  EXPECT_FALSE(form->Chbx2->Checked());
  EXPECT_EQ(form->cb1->ItemIndex(), 2);
  EXPECT_EQ(form->Memo1->Text(), "still here");
  // A repeated activation must not save either: the file is still the text put there after the
  // first load.
  EXPECT_EQ(ReadSettings(), changed);
}

TEST_F(SettingsRun, ChangingTheWorkingDirectoryLaterDoesNotMoveTheFile) {
  WriteSettings("[Dimensions]\nWidth=640\n");
  Create();
  const fs::path elsewhere = fs::path(Directory()) / "elsewhere";
  fs::create_directory(elsewhere);
  // A path worked out again from the new directory would find this file and give a width of 300
  // instead of 640.
  const std::string decoy = "[Dimensions]\nWidth=300\n";
  std::ofstream(elsewhere / "Brisko.ini") << decoy;
  fs::current_path(elsewhere);

  // The directory changes between Create and Activate, so both the load and the save run after the
  // move.
  Activate();
  EXPECT_EQ(form->Width(), 640);
  // Changes one value, so that finding Echo=1 proves the save reached the original file.
  form->chbx1->SetChecked(true);
  ASSERT_TRUE(RequestClose());
  EXPECT_EQ(SettingsFileName, SettingsPath());
  const auto lines = NonBlankLines(ReadSettings());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Echo=1"), lines.end());
  std::ifstream decoy_file(elsewhere / "Brisko.ini");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(decoy_file), {}), decoy);
}

}  // namespace

}  // namespace lunesk
