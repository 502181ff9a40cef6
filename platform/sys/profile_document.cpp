#include "platform/sys/profile_document.h"

#include "platform/sys/new_line_end.h"

namespace lunesk {

namespace {

// The file's first line end decides, so a file keeps its own; a new file,
// or one without any line end, gets the platform's.
std::string LineEndStyle(const std::vector<ProfileLine>& lines) {
  for (const ProfileLine& line : lines) {
    if (!line.eol.empty()) return line.eol;
  }
  return NewFileLineEnd();
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view content)
    : lines_(SplitProfileLines(content)), eol_(LineEndStyle(lines_)) {}

std::string ProfileDocument::Text() const { return JoinProfileLines(lines_); }

std::optional<std::string> ProfileDocument::Find(std::string_view section, std::string_view key) const {
  std::optional<std::size_t> header = FindSectionHeader(section);
  if (!header) return std::nullopt;
  std::optional<std::size_t> line = FindKeyLine(*header, key);
  if (!line) return std::nullopt;
  return std::string(ValueOf(lines_[*line].text));
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string key_line = std::string(key) + "=" + std::string(value);
  std::optional<std::size_t> header = FindSectionHeader(section);
  if (!header) {
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    InsertLine(lines_.size(), key_line);
    return;
  }
  if (std::optional<std::size_t> line = FindKeyLine(*header, key)) {
    std::string& text = lines_[*line].text;
    // A value with blanks of its own in front takes the place of the old
    // blanks too, else each save of it would add more.
    const bool own_blanks = !value.empty() && TrimBlanks(value.substr(0, 1)).empty();
    const std::size_t start = own_blanks ? text.find('=') + 1 : ValueStartOf(text);
    text.replace(start, std::string::npos, value);
    return;
  }
  InsertLine(InsertionPoint(*header), key_line);
}

std::optional<std::size_t> ProfileDocument::FindSectionHeader(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = SectionNameOf(lines_[i].text);
    if (name && SameProfileName(*name, section)) return i;
  }
  return std::nullopt;
}

std::size_t ProfileDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && !SectionNameOf(lines_[i].text)) ++i;
  return i;
}

std::optional<std::size_t> ProfileDocument::FindKeyLine(std::size_t header, std::string_view key) const {
  std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    std::optional<std::string_view> name = KeyNameOf(lines_[i].text);
    if (name && SameProfileName(*name, key)) return i;
  }
  return std::nullopt;
}

std::size_t ProfileDocument::InsertionPoint(std::size_t header) const {
  std::size_t point = header + 1;
  std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (KeyNameOf(lines_[i].text)) point = i + 1;
  }
  return point;
}

std::string ProfileDocument::EolBefore(std::size_t index) const {
  // A lone CR followed by an empty LF line would read as one CR LF line end,
  // swallowing that line.
  bool joins = eol_ == "\r" && index < lines_.size() && lines_[index].text.empty() && lines_[index].eol == "\n";
  return joins ? "\r\n" : eol_;
}

void ProfileDocument::InsertLine(std::size_t index, std::string text) {
  if (index > 0 && lines_[index - 1].eol.empty()) lines_[index - 1].eol = eol_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), ProfileLine{std::move(text), EolBefore(index)});
}

}  // namespace lunesk
