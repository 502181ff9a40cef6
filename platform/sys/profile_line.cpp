/*
 * Cuts text into lines and reads one line as a section header, a key or a value. Each line end
 * stays beside its text, which is what lets the lines be joined without loss. The name and value
 * readers return views into the caller's text, which must outlive them.
 */
#include "platform/sys/profile_line.h"

namespace lunesk {

namespace {

constexpr std::string_view kBlanks = " \t\v\f";

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

// Empty content gives no lines, and a final line end adds no empty line after it: "a\r\nb" becomes
// "a" with CR LF and "b" with no end.
std::vector<ProfileLine> SplitProfileLines(std::string_view content) {
  std::vector<ProfileLine> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({std::string(content.substr(start)), ""});
      break;
    }
    std::size_t eol_size = (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') ? 2 : 1;
    lines.push_back({std::string(content.substr(start, end - start)), std::string(content.substr(end, eol_size))});
    start = end + eol_size;
  }
  return lines;
}

std::string JoinProfileLines(const std::vector<ProfileLine>& lines) {
  std::string content;
  for (const ProfileLine& line : lines) content += line.text + line.eol;
  return content;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool SameProfileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::optional<std::string_view> SectionNameOf(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  std::size_t close = text.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Since text starts with '[', close is at least 1. "[]" gives an empty name, not nullopt, and
  // whatever follows the first ']' is ignored.
  return TrimBlanks(text.substr(1, close - 1));
}

std::optional<std::string_view> KeyNameOf(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() == ';' || text.front() == '[') return std::nullopt;
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return TrimBlanks(text.substr(0, equals));
}

// The offset counts from the start of the untrimmed line: "key = v" gives 6. Without a '=' or a
// value the result is the line's length, so substr there is valid and empty.
std::size_t ValueStartOf(std::string_view line) {
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return line.size();
  std::size_t start = line.find_first_not_of(kBlanks, equals + 1);
  return start == std::string_view::npos ? line.size() : start;
}

std::string_view ValueOf(std::string_view line) {
  std::string_view value = TrimBlanks(line.substr(ValueStartOf(line)));
  // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes survive,
  // since trimming came first.
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace lunesk
