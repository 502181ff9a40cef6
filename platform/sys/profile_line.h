#pragma once
// One line of a settings file and what it says: a section header, a key, or
// neither (comments, blank lines, anything else).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunesk {

struct ProfileLine {
  std::string text;  // without its line end
  std::string eol;   // "\r\n", "\n", "\r", or "" for a last line without one
};

// Splits at CR LF, LF and lone CR; joining the result gives the input back.
std::vector<ProfileLine> SplitProfileLines(std::string_view content);
std::string JoinProfileLines(const std::vector<ProfileLine>& lines);

// Name and value are compared and returned without surrounding blanks.
std::string_view TrimBlanks(std::string_view text);

// ASCII letters match regardless of case; other bytes must be equal.
bool SameProfileName(std::string_view a, std::string_view b);

// "[name]" after optional blanks: the name between the brackets, trimmed.
std::optional<std::string_view> SectionNameOf(std::string_view line);

// "key=value": the key, trimmed. Lines starting with ';' are comments.
std::optional<std::string_view> KeyNameOf(std::string_view line);

// Where the value of a key line starts: after the '=' and the blanks after it.
std::size_t ValueStartOf(std::string_view line);

// The value of a key line as read back: trimmed, then one pair of matching
// quotes (' or ") around it removed.
std::string_view ValueOf(std::string_view line);

}  // namespace lunesk
