/*
 * Checks what a lookup returns for one sample file under three kinds of line end, and when it
 * falls back to the caller's default. The sample text is rewritten with each line end, saved to a
 * scratch folder and queried row by row from a table. Further tests cover paths that cannot be
 * read, the length limit and the difference between an empty value and a missing key.
 */
#include <gtest/gtest.h>

#include "platform/sys/profile.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace {

// Written with "\n"; each test runs it with LF, CR LF and lone CR line ends.
const char kContent[] =
    "; comment=no\n"
    "top=outside\n"
    "[Dimensions]\n"
    "Width = 640 \n"
    "\tHeight\t=\t480\t\n"
    "Empty=\n"
    "Blank=   \n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Mixed=\"x'\n"
    "Lone=\"\n"
    "Inner=a \"b\" c\n"
    "Equals=p=q\n"
    "; Commented=1\n"
    "[Flags]\n"
    "Echo=1\n"
    "echo=2\n"
    "[flags]\n"
    "Hex=1\n"
    "[ Spaced ]\n"
    "Key=s\n"
    "[Other]\n"
    "NoEquals\n"
    "Last=end";

struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;  // with "d" as the default
};

// The first match decides, for sections as for keys. Flags/Echo gives 1 although "echo=2" follows,
// and Flags/Hex gives the default because Hex stands only under the second header, "[flags]". A
// value starts after the first equals sign, so "Equals=p=q" reads as "p=q". The key "top" comes
// before any header and belongs to no section.
const ReadCase kReads[] = {
    {"Dimensions", "Width", "640"},
    {"dimensions", "WIDTH", "640"},
    {"Dimensions", "Height", "480"},
    {"Dimensions", "Empty", ""},
    {"Dimensions", "Blank", ""},
    {"Dimensions", "Missing", "d"},
    {"Nope", "Width", "d"},
    {"Dimensions", "Quoted", "  spaced  "},
    {"Dimensions", "Single", "x"},
    {"Dimensions", "Mixed", "\"x'"},
    {"Dimensions", "Lone", "\""},
    {"Dimensions", "Inner", "a \"b\" c"},
    {"Dimensions", "Equals", "p=q"},
    {"Dimensions", "Commented", "d"},
    {"Dimensions", "; Commented", "d"},
    {"Dimensions", "top", "d"},
    {"Flags", "Echo", "1"},
    {"FLAGS", "echo", "1"},
    {"Flags", "Hex", "d"},
    {"Spaced", "Key", "s"},
    {"Other", "NoEquals", "d"},
    {"Other", "Last", "end"},
};

// Only the "\n" characters are exchanged. The sample's last line has none, so "Last=end" ends with
// the file in each variant.
std::string WithLineEnds(const std::string& text, const std::string& eol) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += eol;
    } else {
      out += c;
    }
  }
  return out;
}

TEST(GetPrivateProfileString, ReadsTheSameWithEveryLineEnd) {
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    WriteFileBytes(path, WithLineEnds(kContent, eol));
    for (const ReadCase& c : kReads) {
      // For the lone CR string eol[1] is the terminating zero, which tells it apart from CR LF.
      SCOPED_TRACE(std::string("eol ") +
                   (eol[0] == '\n' ? "LF"
                    : eol[1]       ? "CRLF"
                                   : "CR") +
                   ", " + c.section + "/" + c.key);
      EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "d", path), c.expected);
    }
  }
}

TEST(GetPrivateProfileString, DefaultWhenTheFileCannotBeRead) {
  ScratchDir dir;
  EXPECT_EQ(GetPrivateProfileString("a", "k", "d", dir.Path("missing.ini")), "d");
  EXPECT_EQ(GetPrivateProfileString("a", "k", "d", dir.Path()), "d") << "a directory";
  // The same empty plain file serves twice: first as an impossible parent folder, then as a
  // readable file with no keys.
  WriteFileBytes(dir.Path("file"), "");
  EXPECT_EQ(GetPrivateProfileString("a", "k", "d", dir.Path("file/Brisko.ini")), "d");
  EXPECT_EQ(GetPrivateProfileString("a", "k", "d", dir.Path("file")), "d") << "empty file";
}

TEST(GetPrivateProfileString, CutsValuesAndDefaultsAt2047Characters) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  std::string exact(2047, 'e');
  // This value is 2047 + 4 = 2051 characters long, so a correct cut drops exactly "tail". The last
  // check passes it as the default, which is cut in the same way.
  std::string longer = std::string(2047, 'l') + "tail";
  WriteFileBytes(path, "[a]\nexact=" + exact + "\nlonger=" + longer + "\n");
  EXPECT_EQ(GetPrivateProfileString("a", "exact", "", path), exact);
  EXPECT_EQ(GetPrivateProfileString("a", "longer", "", path), longer.substr(0, 2047));
  EXPECT_EQ(GetPrivateProfileString("a", "missing", longer, path), longer.substr(0, 2047));
}

TEST(GetPrivateProfileString, EmptyValueIsNotTheDefault) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  WriteFileBytes(path, "[Serial]\nBRText=\n");
  // A key that is present with nothing after the equals sign counts as found; only the absent key
  // on the next line yields 9600.
  EXPECT_EQ(GetPrivateProfileString("Serial", "BRText", "9600", path), "");
  EXPECT_EQ(GetPrivateProfileString("Serial", "NComIndex", "9600", path), "9600");
}

}  // namespace

}  // namespace lunesk
