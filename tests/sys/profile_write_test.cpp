/*
 * Checks what a successful write does to the bytes of a settings file, and which names it refuses.
 * A table of before and after texts fixes where keys and sections are added, how much of a
 * replaced line survives and which line end new lines get. A second check works on ProfileDocument
 * in memory and tries the combinations of line ends around an added line. The rest covers reading
 * back, repeated saves, a first run, very long file names, and refused or empty names. Listings of
 * the scratch folders show whether temporary files were cleared away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sys/profile.h"
#include "platform/sys/profile_document.h"
#include "platform/sys/profile_line.h"
#include "tests/support/file_bytes.h"
#include "tests/support/new_file_text.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace {

struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// New lines take the file's first line end: "[a]\r\nx=1\n" gains its new section with CR LF. Where
// the old content has no line end to go by, the expected text passes through NewFileText. A
// replaced line keeps everything up to its value and loses the blanks after it, so "  Key = old "
// becomes "  Key = v". A new key goes after the last non-blank line of the first matching section.
// Each CR or LF inside a value turns into one space, so a CR LF leaves two.
const WriteCase kWrites[] = {
    {"new file", nullptr, "s", "k", "v", NewFileText("[s]\nk=v\n")},
    {"empty file", "", "s", "k", "v", NewFileText("[s]\nk=v\n")},
    {"replace in place", "[s]\nk=old\nz=1\n", "s", "k", "new", "[s]\nk=new\nz=1\n"},
    {"replace keeps spelling and blanks", "[S]\n  Key = old \n", "s", "KEY", "v", "[S]\n  Key = v\n"},
    {"replace with empty value", "[s]\nk=old\n", "s", "k", "", "[s]\nk=\n"},
    {"replace an empty value", "[s]\nk=\n", "s", "k", "1", "[s]\nk=1\n"},
    {"other letter case", "[dimensions]\nwidth=1\n", "Dimensions", "Width", "2", "[dimensions]\nwidth=2\n"},
    {"new key at end of its section", "[a]\nx=1\n[b]\ny=2\n", "a", "z", "3", "[a]\nx=1\nz=3\n[b]\ny=2\n"},
    {"new key before trailing blank lines", "[a]\nx=1\n\n\n[b]\n", "a", "z", "3", "[a]\nx=1\nz=3\n\n\n[b]\n"},
    {"new key in a section without keys", "[a]\n\n[b]\n", "a", "z", "3", "[a]\nz=3\n\n[b]\n"},
    {"new key in the last section", "[a]\n[b]\ny=2\n", "b", "z", "3", "[a]\n[b]\ny=2\nz=3\n"},
    {"new section at the end", "[a]\nx=1\n", "b", "y", "2", "[a]\nx=1\n[b]\ny=2\n"},
    {"new section after trailing blank line", "[a]\nx=1\n\n", "b", "y", "2", "[a]\nx=1\n\n[b]\ny=2\n"},
    {"first of duplicate sections", "[a]\nx=1\n[A]\nx=2\n", "a", "x", "9", "[a]\nx=9\n[A]\nx=2\n"},
    {"new key goes to first duplicate section", "[a]\nx=1\n[b]\n[a]\ny=2\n", "a", "y", "9",
     "[a]\nx=1\ny=9\n[b]\n[a]\ny=2\n"},
    {"first of duplicate keys", "[a]\nx=1\nX=2\n", "a", "x", "9", "[a]\nx=9\nX=2\n"},
    {"comments and blank lines kept", "; head\n\n[a]\n; note=1\nx=1\n\n; tail\n", "a", "note", "5",
     "; head\n\n[a]\n; note=1\nx=1\nnote=5\n\n; tail\n"},
    {"a comment without a line end", "; c", "s", "k", "v", NewFileText("; c\n[s]\nk=v\n")},
    {"LF file keeps LF for a new section", "[a]\nx=1\n", "s", "k", "v", "[a]\nx=1\n[s]\nk=v\n"},
    {"CR LF file keeps CR LF for a new section", "[a]\r\nx=1\r\n", "s", "k", "v", "[a]\r\nx=1\r\n[s]\r\nk=v\r\n"},
    {"CR LF kept on replace", "[a]\r\nx=1\r\ny=2\r\n", "a", "x", "3", "[a]\r\nx=3\r\ny=2\r\n"},
    {"CR LF for a new key", "[a]\r\nx=1\r\n[b]\r\n", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n[b]\r\n"},
    {"CR LF for a new section", "[a]\r\nx=1\r\n", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
    {"lone CR file", "[a]\rx=1\r", "a", "y", "2", "[a]\rx=1\ry=2\r"},
    {"first line end decides", "[a]\r\nx=1\n", "b", "y", "2", "[a]\r\nx=1\n[b]\r\ny=2\r\n"},
    // A lone CR just before an empty LF line would make one CR LF of the two.
    {"lone CR first, new key before an empty LF line", "; note\r[S]\nk=1\n\n[T]\nx=2\n", "S", "new", "v",
     "; note\r[S]\nk=1\nnew=v\r\n\n[T]\nx=2\n"},
    {"lone CR first, new key in a keyless section before an empty LF line", "; c\r[a]\n\n[b]\n", "a", "z", "3",
     "; c\r[a]\nz=3\r\n\n[b]\n"},
    {"lone CR first, new key before an empty CR LF line", "; c\r[a]\nx=1\n\r\n", "a", "z", "3",
     "; c\r[a]\nx=1\nz=3\r\r\n"},
    {"lone CR first, new key before an LF line with text", "; c\r[a]\nx=1\n[b]\n", "a", "z", "3",
     "; c\r[a]\nx=1\nz=3\r[b]\n"},
    {"lone CR first, new section after an empty LF line", "; c\r[a]\nx=1\n\n", "b", "y", "2",
     "; c\r[a]\nx=1\n\n[b]\ry=2\r"},
    {"lone CR first, new section after a last line without a line end", "; c\r[a]\nx=1", "b", "y", "2",
     "; c\r[a]\nx=1\r[b]\ry=2\r"},
    {"quotes replaced with the value", "[a]\nx=\"old\"\n", "a", "x", "new", "[a]\nx=new\n"},
    {"quotes written as given", "[a]\nx=1\n", "a", "x", "'q'", "[a]\nx='q'\n"},
    {"no final line break, replace", "[a]\nx=1", "a", "x", "2", "[a]\nx=2"},
    {"no final line break, new key", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
    {"no final line break, new section", "[a]\nx=1", "b", "y", "2", "[a]\nx=1\n[b]\ny=2\n"},
    {"no final line break in CR LF file", "[a]\r\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
    {"no final line break after a header", "[a]", "a", "y", "2", NewFileText("[a]\ny=2\n")},
    {"line breaks in a value become spaces", "[a]\nx=1\n", "a", "x", "1\r\n[evil]\nk=2\r", "[a]\nx=1  [evil] k=2 \n"},
    {"key outside any section is not the section's", "x=1\n[a]\n", "a", "x", "2", "x=1\n[a]\nx=2\n"},
    {"header with blanks", " [ a ] \nx=1\n", "a", "x", "2", " [ a ] \nx=2\n"},
    {"line without equals is no key", "[a]\nk=0\nx\n", "a", "x", "1", "[a]\nk=0\nx=1\nx\n"},
    {"a longer key is another key", "[a]\nxy=1\n", "a", "x", "2", "[a]\nxy=1\nx=2\n"},
    {"a longer section is another section", "[ab]\nx=1\n", "a", "x", "2", "[ab]\nx=1\n[a]\nx=2\n"},
    {"other sections kept byte for byte", "[b]  \n q = r  \n;c\t\n[a]\nx=1\n", "a", "x", "2",
     "[b]  \n q = r  \n;c\t\n[a]\nx=2\n"},
    {"value with equals signs", "[a]\nx=1\n", "a", "x", "p=q=r", "[a]\nx=p=q=r\n"},
};

TEST(WritePrivateProfileString, ChangesOnlyWhatItMust) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    // A null before leaves the path empty, which is a different case from a file of zero bytes.
    if (c.before) WriteFileBytes(path, c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path));
    EXPECT_EQ(ReadFileBytes(path), c.after);
    EXPECT_EQ(dir.Entries().size(), 1u) << "a temporary file was left behind";
  }
}

// Dropping the line ends lets files with different ones be compared by their lines alone.
std::vector<std::string> TextsOf(const std::string& content) {
  std::vector<std::string> texts;
  for (const ProfileLine& line : SplitProfileLines(content)) texts.push_back(line.text);
  return texts;
}

// Counts through every choice of line end, the last line's among four (none
// too), the others' among three. False when all have been seen.
bool NextLineEnds(std::vector<std::size_t>& choice) {
  // This works like an odometer whose first wheel turns fastest. With two lines, {2, 0} becomes
  // {0, 1}: the first count reaches 3, falls back to 0 and carries. From {2, 3} both counts fall
  // back to 0 and the result is false.
  for (std::size_t i = 0; i < choice.size(); ++i) {
    if (++choice[i] < (i + 1 == choice.size() ? 4u : 3u)) return true;
    choice[i] = 0;
  }
  return false;
}

// Every mix of line ends over one file: an added line must stand on its own,
// leaving each line around it as it was.
TEST(ProfileDocument, AddedLinesNeverJoinOrSplitTheirNeighbours) {
  // The two empty lines matter most: a lone CR written in front of one that ends in LF would
  // swallow it.
  const std::vector<std::string> texts = {"[a]", "x=1", "", "[b]", "", "; end"};
  struct Addition {
    const char* section;
    std::vector<std::string> after;
  };
  const Addition additions[] = {
      {"a", {"[a]", "x=1", "z=3", "", "[b]", "", "; end"}},
      {"b", {"[a]", "x=1", "", "[b]", "z=3", "", "; end"}},
      {"c", {"[a]", "x=1", "", "[b]", "", "; end", "[c]", "z=3"}},
  };
  const char* eols[] = {"\n", "\r\n", "\r", ""};
  std::vector<std::size_t> choice(texts.size(), 0);
  // Five lines with three choices and a last line with four give 3^5 * 4 = 972 mixes. The continue
  // below jumps to the loop condition, so a skipped mix still moves on to the next one. Mixes are
  // skipped when the text does not split into the six intended lines.
  do {
    std::string before;
    for (std::size_t i = 0; i < texts.size(); ++i) before += texts[i] + eols[choice[i]];
    // A lone CR before an empty LF line is one CR LF already in the file.
    if (TextsOf(before) != texts) continue;
    for (const Addition& addition : additions) {
      SCOPED_TRACE(testing::PrintToString(before) + " + " + addition.section + "/z");
      // A fresh document for each addition keeps one added key from showing up in the next
      // comparison.
      ProfileDocument document(before);
      document.Set(addition.section, "z", "3");
      EXPECT_EQ(TextsOf(document.Text()), addition.after);
      // Parsing the output again shows that the key also landed in the right section for a later
      // reader.
      EXPECT_EQ(ProfileDocument(document.Text()).Find(addition.section, "z"), "3");
    }
  } while (NextLineEnds(choice));
}

TEST(WritePrivateProfileString, ValueReadsBackAsWritten) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  // A semicolon or bracket has a special meaning only at the start of a line, so these are
  // ordinary values after "BRText=". None has outer blanks or a pair of outer quotes, which
  // reading would strip. All go to the same key in turn, so each also replaces the one before it.
  const char* values[] = {"9600", "", "-1", "a b", "p=q", ";not a comment", "[x]"};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(WritePrivateProfileString("Serial", "BRText", value, path));
    EXPECT_EQ(GetPrivateProfileString("Serial", "BRText", "default", path), value);
  }
}

// A value that brings blanks of its own in front replaces those of the old
// one, so saving it again and again leaves the file as it was.
TEST(WritePrivateProfileString, SavingTheSameValueAgainChangesNothing) {
  // Take "k = old" and the value " 9600". If the blank after the equals sign were kept as well,
  // the first save would give two blanks before 9600, the second three, and so on. The value "\n"
  // belongs here because it is written as a single blank.
  const char* values[] = {" ", " 9600", "\t'x' ", "\n", "9600"};
  for (const char* before : {"[s]\nk=old\n", "[s]\nk = old\n", "[s]\nk=\n"}) {
    for (const char* value : values) {
      SCOPED_TRACE(testing::PrintToString(before) + " <- " + testing::PrintToString(value));
      ScratchDir dir;
      std::string path = dir.Path("Brisko.ini");
      WriteFileBytes(path, before);
      ASSERT_TRUE(WritePrivateProfileString("s", "k", value, path));
      // The first save may change the file, so the bytes after it are the baseline for the three
      // that follow.
      const std::string once = ReadFileBytes(path);
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(WritePrivateProfileString("s", "k", value, path));
      EXPECT_EQ(ReadFileBytes(path), once);
    }
  }
}

TEST(WritePrivateProfileString, FirstRunWritesTheTwelveLines) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  // Nine keys under three headers make the twelve lines. The first write creates the file, and the
  // later ones add to it, so sections and keys must come out in the order they were written.
  const char* writes[][3] = {
      {"Dimensions", "Width", "515"}, {"Dimensions", "Height", "420"}, {"Flags", "Echo", "0"},
      {"Flags", "Hex", "0"},          {"Flags", "AutoConnect", "0"},   {"Serial", "NComIndex", "0"},
      {"Serial", "BRText", "9600"},   {"Serial", "DBIndex", "0"},      {"Serial", "SBIndex", "0"},
  };
  for (const auto& w : writes) ASSERT_TRUE(WritePrivateProfileString(w[0], w[1], w[2], path));
  EXPECT_EQ(ReadFileBytes(path), NewFileText("[Dimensions]\nWidth=515\nHeight=420\n"
                                             "[Flags]\nEcho=0\nHex=0\nAutoConnect=0\n"
                                             "[Serial]\nNComIndex=0\nBRText=9600\nDBIndex=0\nSBIndex=0\n"));
}

// Names up to the limit of 255 bytes, by their own name and through a link
// named Brisko.ini: a temporary file named after them would go over it.
TEST(WritePrivateProfileString, NamesUpToTheLengthLimit) {
  struct NameCase {
    std::size_t length;
    bool through_link;
    const char* before;  // nullptr: no file
    std::string after;
  };
  // A temporary name formed by adding a suffix would fail here: six more characters on a name of
  // 250 bytes already make 256. The link cases have a short name at the path but a long one at the
  // target, so the limit matters for the resolved name too.
  const NameCase cases[] = {
      {250, false, nullptr, NewFileText("[s]\nk=v\n")}, {250, false, "[s]\nk=1\n", "[s]\nk=v\n"},
      {255, false, nullptr, NewFileText("[s]\nk=v\n")}, {255, false, "[s]\r\nk=1\r\n", "[s]\r\nk=v\r\n"},
      {250, true, nullptr, NewFileText("[s]\nk=v\n")},  {250, true, "[s]\nk=1\n", "[s]\nk=v\n"},
      {255, true, nullptr, NewFileText("[s]\nk=v\n")},  {255, true, "[s]\nk=1\n", "[s]\nk=v\n"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.through_link ? " bytes, through a link" : " bytes") +
                 (c.before ? ", existing" : ", new"));
    ScratchDir dir;
    const std::string name(c.length, 'n');
    // With no old file and through_link set, the link created below dangles, and the write has to
    // create its target.
    if (c.before) WriteFileBytes(dir.Path(name), c.before);
    std::string path = dir.Path(name);
    if (c.through_link) {
      path = dir.Path("Brisko.ini");
      std::error_code error;
      // The target is given as a bare name, which resolves relative to the folder that holds the
      // link.
      std::filesystem::create_symlink(name, path, error);
#ifdef _WIN32
      if (error) continue;  // links take a privilege on Windows, and Wine makes none
#endif
      ASSERT_FALSE(error) << error.message();
    }
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", path));
    EXPECT_EQ(ReadFileBytes(dir.Path(name)), c.after);
    // The link is an entry of its own, hence two entries instead of one.
    EXPECT_EQ(dir.Entries().size(), c.through_link ? 2u : 1u) << "a temporary file was left behind";
  }
}

TEST(WritePrivateProfileString, RefusesNamesThatWouldNotReadBack) {
  // Each of these would be read back as something else. "[a]b]" is taken as section "a", and key
  // "k=v" with value "v" gives "k=v=v", which reads as key "k". A leading semicolon makes a
  // comment, a line break splits the line, and outer blanks are trimmed, so " a" would turn into
  // "a".
  const char* names[][2] = {
      {"a]b", "k"}, {"a\nb", "k"}, {"a\rb", "k"}, {" a", "k"},  {"a ", "k"}, {" ", "k"},
      {"a", "k=v"}, {"a", ";k"},   {"a", "[k"},   {"a", "k\n"}, {"a", " k"}, {"a", "\t"},
  };
  const std::string before = "[a]\nk=1\n";
  for (const auto& n : names) {
    SCOPED_TRACE(std::string("section '") + n[0] + "' key '" + n[1] + "'");
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    WriteFileBytes(path, before);
    EXPECT_FALSE(WritePrivateProfileString(n[0], n[1], "v", path));
    EXPECT_EQ(ReadFileBytes(path), before);
    // The refusal must also come before a file is created, not only before an existing one is
    // changed.
    EXPECT_FALSE(WritePrivateProfileString(n[0], n[1], "v", dir.Path("new.ini")));
    EXPECT_FALSE(FileExists(dir.Path("new.ini")));
  }
}

TEST(WritePrivateProfileString, EmptySectionOrKeyIsAFlushThatChangesNothing) {
  const char* names[][2] = {{"", ""}, {"a", ""}, {"", "k"}};
  for (const auto& n : names) {
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    EXPECT_TRUE(WritePrivateProfileString(n[0], n[1], "", path));
    EXPECT_FALSE(FileExists(path));
    // The missing final line end would show up any rewrite that tidied the file without changing a
    // key.
    WriteFileBytes(path, "[a]\nk=1");
    EXPECT_TRUE(WritePrivateProfileString(n[0], n[1], "v", path));
    EXPECT_EQ(ReadFileBytes(path), "[a]\nk=1");
  }
  // Even where nothing could be written at all.
  EXPECT_TRUE(WritePrivateProfileString("", "", "", "/nonexistent-dir/Brisko.ini"));
}

}  // namespace

}  // namespace lunesk
