// What each byte looks like, and bytes to and from Unicode.
#include "platform/ui/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include "platform/ui/qt/qt_text.h"

namespace lunesk {
namespace {

TEST(Glyphs, ControlCodesShowAsPicturesAndHighCodesAsWindows1252) {
  struct Case {
    unsigned char byte;
    char16_t glyph;
  };
  const Case cases[] = {
      {0x00, u'\u2400'}, {0x01, u'\u2401'}, {0x09, u'\u2409'}, {0x1B, u'\u241B'}, {0x1F, u'\u241F'}, {0x7F, u'\u2421'},
      {' ', u' '},       {'A', u'A'},       {'~', u'~'},       {0x80, u'\u20AC'}, {0x85, u'\u2026'}, {0x99, u'\u2122'},
      {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}, {0x81, u'\uFFFD'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphFor(c.byte), c.glyph) << int(c.byte);
  }
}

TEST(Glyphs, BytesTravelToAndFromUnicode) {
  EXPECT_EQ(ToQString("caf\xE9 \x80"), QString::fromUtf8("café €"));
  EXPECT_EQ(FromQString(QString::fromUtf8("café €")), "caf\xE9 \x80");
  // Outside Windows-1252: a question mark, one per character, also beyond the BMP.
  EXPECT_EQ(FromQString(QString::fromUtf8("a\u2603b\U0001F600c")), "a?b?c");
  EXPECT_EQ(ToQString(std::string_view("\r\n\0", 3)), QString::fromUtf8("\r\n\0", 3));
}

}  // namespace
}  // namespace lunesk
