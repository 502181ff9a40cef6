// The system's words for its error codes, as every layer on Windows shows
// them: whole, without the line break the system ends them with, and a
// plain fallback for a code it has no words for.
#include "platform/sys/win32/error_code_text.h"

#include "platform/sys/win32/windows_api.h"

#include <gtest/gtest.h>

#include <string>

namespace lunesk {

namespace {

TEST(ErrorCodeText, IsTheSystemsTextWithoutItsLineBreak) {
  for (const DWORD code : {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_INVALID_PARAMETER},
                           DWORD{ERROR_SHARING_VIOLATION}}) {
    SCOPED_TRACE(code);
    const std::string text = ErrorCodeText(code);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("Unknown error", 0), std::string::npos) << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(text.back(), ' ') << text;
  }
}

TEST(ErrorCodeText, NamesTheCodeTheSystemHasNoTextFor) {
  // The customer bit set: a code no system component defines.
  EXPECT_EQ(ErrorCodeText(0xE0001234u), "Unknown error 3758101044");
}

}  // namespace

}  // namespace lunesk
