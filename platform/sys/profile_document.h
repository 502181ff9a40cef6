#pragma once
// A settings file held as its lines, so that a change touches only the line
// it concerns and every other byte stays as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/profile_line.h"

namespace lunesk {

class ProfileDocument {
 public:
  explicit ProfileDocument(std::string_view content);

  // The value of the first matching key in the first matching section.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // Replaces the value where the key stands, or adds the key at the end of
  // its section, or adds the section at the end. The value must hold no
  // line break.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  std::optional<std::size_t> FindSectionHeader(std::string_view section) const;
  // One past the last line of the section whose header is at `header`.
  std::size_t SectionEnd(std::size_t header) const;
  std::optional<std::size_t> FindKeyLine(std::size_t header, std::string_view key) const;
  // Where a new key goes: after the section's last key line, else its header.
  std::size_t InsertionPoint(std::size_t header) const;
  // The line end for a line added before `index`: the file's own, unless
  // that would join the added line with the one after it.
  std::string EolBefore(std::size_t index) const;
  // Adds a line before `index`, giving the line before it a line end first.
  void InsertLine(std::size_t index, std::string text);

  std::vector<ProfileLine> lines_;
  std::string eol_;  // the file's own line end, used for new lines
};

}  // namespace lunesk
