// Copied text ends its lines as the platform's text does, and has exactly
// the lines the terminal area shows, whatever kinds of line end it held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/terminal/clipboard_text.h"
#include "platform/ui/terminal/terminal_model.h"

namespace lunesk {
namespace {

TEST(ClipboardText, EachLineEndBecomesTheOneAsked) {
  struct Case {
    const char* text;
    const char* with_lf;
    const char* with_crlf;
  };
  const Case cases[] = {
      {"", "", ""},
      {"abc", "abc", "abc"},
      {"a\r\nb", "a\nb", "a\r\nb"},
      {"a\rb", "a\nb", "a\r\nb"},
      {"a\nb", "a\nb", "a\r\nb"},
      {"a\r\r\nb", "a\n\nb", "a\r\n\r\nb"},
      {"a\n\rb", "a\n\nb", "a\r\n\r\nb"},
      {"\r\n\r\n", "\n\n", "\r\n\r\n"},
      {"\r", "\n", "\r\n"},
      {"\n", "\n", "\r\n"},
      {"a\r", "a\n", "a\r\n"},
      {"\tb\x01\xFF\r\n", "\tb\x01\xFF\n", "\tb\x01\xFF\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(WithLineEnds(c.text, "\n"), c.with_lf);
    EXPECT_EQ(WithLineEnds(c.text, "\r\n"), c.with_crlf);
  }
}

// The lines the terminal area shows for `text`.
std::vector<std::string> ShownLines(const std::string& text) {
  TerminalModel model;
  model.Append(text);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < model.Lines().Count(); ++i) {
    lines.push_back(model.Copy(model.Lines().Start(i), model.Lines().ContentEnd(i)));
  }
  return lines;
}

std::vector<std::string> SplitAtLf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Every text of up to six bytes of 'a', CR and LF.
TEST(ClipboardText, HasTheLinesTheTerminalAreaShows) {
  const char alphabet[] = {'a', '\r', '\n'};
  std::vector<std::string> texts = {""};
  for (std::size_t from = 0, length = 0; length < 6; ++length) {
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i) {
      for (const char c : alphabet) texts.push_back(texts[i] + c);
    }
    from = to;
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(SplitAtLf(WithLineEnds(text, "\n")), ShownLines(text));
  }
}

}  // namespace
}  // namespace lunesk
