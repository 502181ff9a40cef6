/*
 * Checks the text rules of the settings format without touching a file: how content is cut into
 * lines and joined again, which lines count as section headers or key lines, and how names
 * compare. Two tables hold the inputs with their expected results, and a loop runs each row
 * through the parser functions.
 */
#include "platform/sys/profile_line.h"

#include <gtest/gtest.h>

namespace lunesk {

namespace {

struct SplitCase {
  const char* content;
  std::vector<std::pair<std::string, std::string>> lines;  // text, line end
};

// A CR directly before an LF is one line end, but LF followed by CR is two, and "\r\r\n" is a lone
// CR and then a CR LF. A final line end does not start another, empty line, and empty content has
// no lines at all.
const SplitCase kSplits[] = {
    {"", {}},
    {"a", {{"a", ""}}},
    {"a\n", {{"a", "\n"}}},
    {"a\r\nb", {{"a", "\r\n"}, {"b", ""}}},
    {"a\rb\n", {{"a", "\r"}, {"b", "\n"}}},
    {"\r\r\n", {{"", "\r"}, {"", "\r\n"}}},
    {"\n\r", {{"", "\n"}, {"", "\r"}}},
    {"\n\n", {{"", "\n"}, {"", "\n"}}},
    {"a\r", {{"a", "\r"}}},
};

TEST(SplitProfileLines, SplitsAtEveryLineEndAndJoinsBack) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.content)));
    std::vector<ProfileLine> lines = SplitProfileLines(c.content);
    // This has to stop the test on a mismatch, because the loop below indexes both lists with the
    // same counter.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].first);
      EXPECT_EQ(lines[i].eol, c.lines[i].second);
    }
    EXPECT_EQ(JoinProfileLines(lines), c.content);
  }
}

struct LineCase {
  const char* line;
  const char* section;  // nullptr: not a section header
  const char* key;      // nullptr: not a key line
  const char* value;    // as read back, for key lines
};

// An empty name differs from no name: "[]" is a header named "" and "=v" is a key line with key
// "", while "[Serial" and "k" are neither. Quotes come off a value only as a matching pair, and
// blanks inside them stay.
const LineCase kLines[] = {
    {"[Serial]", "Serial", nullptr, nullptr},
    {"  [ Serial ]  ", "Serial", nullptr, nullptr},
    {"[Serial] trailing", "Serial", nullptr, nullptr},
    {"[]", "", nullptr, nullptr},
    {"[Serial", nullptr, nullptr, nullptr},
    {"k=v", nullptr, "k", "v"},
    {" k = v ", nullptr, "k", "v"},
    {"k=", nullptr, "k", ""},
    {"k='v'", nullptr, "k", "v"},
    {"k=\"\"", nullptr, "k", ""},
    {"k=\"v'", nullptr, "k", "\"v'"},
    {"k = ' v ' ", nullptr, "k", " v "},
    {"=v", nullptr, "", "v"},
    {";k=v", nullptr, nullptr, nullptr},
    {"  ;k=v", nullptr, nullptr, nullptr},
    {"k", nullptr, nullptr, nullptr},
    {"", nullptr, nullptr, nullptr},
};

TEST(ProfileLineSyntax, SectionsKeysAndValues) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.line);
    std::optional<std::string_view> section = SectionNameOf(c.line);
    std::optional<std::string_view> key = KeyNameOf(c.line);
    EXPECT_EQ(section.has_value(), c.section != nullptr);
    // Both sides are tested before use, so a wrong classification is reported above without
    // dereferencing an empty optional or a null pointer.
    if (section && c.section) {
      EXPECT_EQ(*section, c.section);
    }
    EXPECT_EQ(key.has_value(), c.key != nullptr);
    if (key && c.key) {
      EXPECT_EQ(*key, c.key);
      EXPECT_EQ(ValueOf(c.line), c.value);
    }
  }
}

TEST(SameProfileName, IgnoresOnlyAsciiCase) {
  EXPECT_TRUE(SameProfileName("AutoConnect", "autoconnect"));
  EXPECT_TRUE(SameProfileName("", ""));
  EXPECT_FALSE(SameProfileName("Echo", "Echo "));
  // These two bytes differ by 0x20, just as 'A' and 'a' do, and so do '[' and '{'. Folding case by
  // that bit alone would wrongly match both pairs.
  EXPECT_FALSE(SameProfileName("\xC4", "\xE4")) << "bytes above 127 must match exactly";
  EXPECT_FALSE(SameProfileName("[", "{")) << "punctuation is not a letter";
}

}  // namespace

}  // namespace lunesk
