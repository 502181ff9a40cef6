// The ANSI code page on Windows is the system's, whichever that is. CTest
// runs this once as the system comes and once under a Cyrillic locale, with
// LUNESK_EXPECT_ACP naming the code page that locale must give.
#include "platform/sys/ansi_code_page.h"

#include "platform/sys/win32/windows_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace lunesk {

namespace {

struct Known {
  UINT code_page;
  std::uint8_t byte;
  char32_t character;
};

const Known kKnown[] = {
    {1252, 0x80, 0x20AC}, {1252, 0xC4, 0x00C4}, {1252, 0x9F, 0x0178}, {1252, 0x41, 'A'},
    {1251, 0xC0, 0x0410}, {1251, 0xFF, 0x044F}, {1251, 0xA8, 0x0401}, {1251, 0x41, 'A'},
};

TEST(AnsiCodePageWin32, IsTheSystemCodePage) {
  if (const char* expected = std::getenv("LUNESK_EXPECT_ACP")) {
    ASSERT_EQ(::GetACP(), static_cast<UINT>(std::stoul(expected)));
  }
  int checked = 0;
  for (const Known& k : kKnown) {
    if (k.code_page != ::GetACP()) continue;
    SCOPED_TRACE(k.byte);
    EXPECT_EQ(AnsiToUnicode(k.byte), k.character);
    EXPECT_EQ(UnicodeToAnsi(k.character), k.byte);
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no known characters for code page " << ::GetACP();
}

// A character the code page has no single byte for becomes "?", never a
// look-alike; every byte that stands for a character comes back from it.
TEST(AnsiCodePageWin32, RoundTripsAndNoLookAlikes) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t character = AnsiToUnicode(static_cast<std::uint8_t>(byte));
    if (character != 0xFFFD) {
      EXPECT_EQ(UnicodeToAnsi(character), byte) << byte;
    }
  }
  for (char32_t foreign : {char32_t{0x0100}, char32_t{0x4E00}, char32_t{0x1F600}}) {
    EXPECT_EQ(UnicodeToAnsi(foreign), '?') << static_cast<std::uint32_t>(foreign);
  }
}

}  // namespace

}  // namespace lunesk
