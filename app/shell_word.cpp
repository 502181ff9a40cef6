/*
 * Quotes text and folder paths for a shell command line. For a folder under home only the
 * remainder is quoted, since a quoted tilde would not expand.
 */
#include "app/shell_word.h"

#include <cctype>

namespace lunesk {

namespace {

bool Literal(char c) {
  static const std::string kSafe = "_@%+=:,./-";
  return std::isalnum(static_cast<unsigned char>(c)) || kSafe.find(c) != std::string::npos;
}

}  // namespace

std::string ShellWord(const std::string& text) {
  // Empty text must become '' or the word would vanish.
  bool plain = !text.empty();
  for (char c : text) plain = plain && Literal(c);
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ShellFolder(const std::string& folder, const std::string& home) {
  // The slash check keeps /home/al from matching /home/alice.
  const bool inside = home.size() > 1 && folder.size() > home.size() + 1 && folder.compare(0, home.size(), home) == 0 &&
                      folder[home.size()] == '/';
  if (!inside) return ShellWord(folder);
  return "~/" + ShellWord(folder.substr(home.size() + 1));
}

}  // namespace lunesk
