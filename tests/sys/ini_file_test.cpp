/*
 * Pins down how TIniFile reads and writes values, with a fresh scratch file for each case. The
 * read tests put raw bytes in the file and ask for typed values with a default; the write tests go
 * through the Write calls and compare the whole file, line ends included. Where a file is checked
 * after writing, the writing object is gone first, so the check sees the final state.
 */
#include "platform/sys/ini_file.h"

#include <gtest/gtest.h>

#include "platform/sys/exception.h"
#include "tests/support/file_bytes.h"
#include "tests/support/new_file_text.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace {

// One value as it stands after "NComIndex=" and what ReadInteger must make of it.
struct IntegerCase {
  const char* text;  // nullptr: the key is missing
  int expected;      // with 42 as the default
};

// Hex is marked by $, 0x or x, the x in either case, and fills 32 bits as two's complement:
// $FFFFFFFF is -1, while $100000000 needs a 33rd bit and gives the default. A leading blank, a
// plus sign and enclosing quotes are accepted. A sign before hex, trailing letters, an empty value
// and a decimal too large for 32 bits give the default.
const IntegerCase kIntegers[] = {
    {"515", 515},
    {"-1", -1},
    {"$3", 3},
    {"0x3", 3},
    {"x3", 3},
    {"X3", 3},
    {"0X3", 3},
    {"$FFFFFFFF", -1},
    {" 7", 7},
    {"+7", 7},
    {"\"8\"", 8},
    {"-$3", 42},
    {"3a", 42},
    {"", 42},
    {"99999999999", 42},
    {"abc", 42},
    {"$100000000", 42},
    {"0", 0},
    {"-2147483648", INT32_MIN},
    {nullptr, 42},
};

TEST(TIniFileRead, IntegerFormsAndUnreadableValues) {
  for (const IntegerCase& c : kIntegers) {
    SCOPED_TRACE(c.text ? c.text : "(missing)");
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    // For a missing key the section is still there, but empty.
    std::string line = c.text ? std::string("NComIndex=") + c.text + "\n" : "";
    WriteFileBytes(path, "[Serial]\n" + line);
    TIniFile ini(path);
    // No readable row has the value 42, so a 42 can only be the default.
    EXPECT_EQ(ini.ReadInteger("Serial", "NComIndex", 42), c.expected);
  }
}

// Each text is read with both defaults: a number must ignore them and anything else must follow
// them. So "2" is true both times, while "abc" is false with the default off and true with it on.
struct FlagCase {
  const char* text;  // nullptr: the key is missing
  bool with_default_off;
  bool with_default_on;
};

const FlagCase kFlags[] = {
    {"1", true, true},    {"0", false, false},  {"2", true, true}, {"-1", true, true},     {"0x1", true, true},
    {"$0", false, false}, {"abc", false, true}, {"", false, true}, {nullptr, false, true},
};

TEST(TIniFileRead, FlagsAreAnyNumberButZero) {
  for (const FlagCase& c : kFlags) {
    SCOPED_TRACE(c.text ? c.text : "(missing)");
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    std::string line = c.text ? std::string("Echo=") + c.text + "\n" : "";
    WriteFileBytes(path, "[Flags]\n" + line);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadBool("Flags", "Echo", false), c.with_default_off);
    EXPECT_EQ(ini.ReadBool("Flags", "Echo", true), c.with_default_on);
  }
}

TEST(TIniFileRead, TextKeepsEmptyValuesAndTakesDefaultsForMissingKeys) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  WriteFileBytes(path, "[Serial]\nBRText=\nOther= 19200 \n");
  TIniFile ini(path);
  // An empty value counts as present, so the default stays out; blanks around a value are dropped.
  EXPECT_EQ(ini.ReadString("Serial", "BRText", "9600"), "");
  EXPECT_EQ(ini.ReadString("Serial", "Other", "9600"), "19200");
  EXPECT_EQ(ini.ReadString("Serial", "Missing", "9600"), "9600");
}

TEST(TIniFileRead, UnreadableFileGivesDefaultsWithoutThrowing) {
  ScratchDir dir;
  // A directory cannot be read as a file even by root, whom file permissions would not stop.
  TIniFile ini(dir.Path());  // a directory
  EXPECT_EQ(ini.ReadInteger("Dimensions", "Width", 515), 515);
  EXPECT_TRUE(ini.ReadBool("Flags", "Echo", true));
  EXPECT_EQ(ini.ReadString("Serial", "BRText", "9600"), "9600");
}

TEST(TIniFile, CreatingAndReleasingTouchesNoFile) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  {
    TIniFile ini(path);
    EXPECT_EQ(ini.FileName(), path);
    EXPECT_EQ(ini.ReadInteger("Dimensions", "Width", 515), 515);
  }
  // Checked after the object is gone, so a file made on release would show too.
  EXPECT_FALSE(FileExists(path));
}

TEST(TIniFileWrite, FormsOfWrittenValues) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  {
    TIniFile ini(path);
    ini.WriteInteger("Serial", "NComIndex", -1);
    ini.WriteInteger("Serial", "DBIndex", INT32_MIN);
    ini.WriteBool("Flags", "Echo", true);
    ini.WriteBool("Flags", "Hex", false);
    // Written after the [Flags] keys, yet expected at the end of [Serial]: a new key joins its
    // existing section.
    ini.WriteString("Serial", "BRText", "");
  }
  EXPECT_EQ(ReadFileBytes(path), NewFileText("[Serial]\nNComIndex=-1\nDBIndex=-2147483648\nBRText=\n"
                                             "[Flags]\nEcho=1\nHex=0\n"));
  TIniFile ini(path);
  // INT32_MIN has no positive counterpart in 32 bits, so reading the digits first and negating
  // afterwards would overflow.
  EXPECT_EQ(ini.ReadInteger("Serial", "DBIndex", 0), INT32_MIN);
}

// Three section lines and nine keys make the twelve, in the order of writing and with no blank
// line between sections.
TEST(TIniFileWrite, FirstRunSaveGivesTheTwelveLines) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  {
    TIniFile ini(path);
    ini.WriteInteger("Dimensions", "Width", 515);
    ini.WriteInteger("Dimensions", "Height", 420);
    ini.WriteBool("Flags", "Echo", false);
    ini.WriteBool("Flags", "Hex", false);
    ini.WriteBool("Flags", "AutoConnect", false);
    ini.WriteInteger("Serial", "NComIndex", 0);
    ini.WriteString("Serial", "BRText", "9600");
    ini.WriteInteger("Serial", "DBIndex", 0);
    ini.WriteInteger("Serial", "SBIndex", 0);
  }
  EXPECT_EQ(ReadFileBytes(path), NewFileText("[Dimensions]\nWidth=515\nHeight=420\n"
                                             "[Flags]\nEcho=0\nHex=0\nAutoConnect=0\n"
                                             "[Serial]\nNComIndex=0\nBRText=9600\nDBIndex=0\nSBIndex=0\n"));
}

TEST(TIniFileWrite, FailureRaisesUnableToWrite) {
  ScratchDir dir;
  // The folder "missing" is never made, so the file cannot be created. The constructor must accept
  // such a path; the error belongs to each write call.
  std::string path = dir.Path("missing/Brisko.ini");
  TIniFile ini(path);
  try {
    ini.WriteInteger("Dimensions", "Width", 515);
    ADD_FAILURE() << "no error";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path);
  }
  EXPECT_THROW(ini.WriteBool("Flags", "Echo", true), EIniFileException);
  EXPECT_THROW(ini.WriteString("Serial", "BRText", "9600"), EIniFileException);
}

}  // namespace

}  // namespace lunesk
