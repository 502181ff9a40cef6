/*
 * Works on the whole file in each call: a read loads and parses it to find one value, while a
 * write loads it, sets one key in a ProfileDocument and puts the full text back. Nothing is kept
 * between calls.
 */
#include "platform/sys/profile.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/sys/profile_document.h"
#include "platform/sys/whole_file.h"

namespace lunesk {

namespace {

std::string CutToReadLimit(std::string text) {
  if (text.size() > kMaxProfileValueLength) text.resize(kMaxProfileValueLength);
  return text;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A name written to the file must be found again by the same name.
bool IsWritableSectionName(std::string_view name) {
  return !HasLineBreak(name) && name.find(']') == std::string_view::npos && TrimBlanks(name) == name && !name.empty();
}

bool IsWritableKeyName(std::string_view name) {
  // The empty test has to stand before front(), which is undefined on an empty string.
  return !HasLineBreak(name) && name.find('=') == std::string_view::npos && TrimBlanks(name) == name && !name.empty() &&
         name.front() != ';' && name.front() != '[';
}

std::string WithoutLineBreaks(std::string value) {
  // Each character is replaced on its own, so CR LF becomes two spaces and the length stays the
  // same.
  std::replace_if(
      value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return value;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& default_value, const std::string& path) {
  std::string content;
  if (ReadWholeFile(path, content) != FileReadResult::kRead) {
    return CutToReadLimit(default_value);
  }
  std::optional<std::string> value = ProfileDocument(content).Find(section, key);
  return CutToReadLimit(value ? *value : default_value);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path) {
  // Has to precede the name checks, which refuse empty names and would turn this success into a
  // failure.
  if (section.empty() || key.empty()) return true;
  if (!IsWritableSectionName(section) || !IsWritableKeyName(key)) return false;
  std::string content;
  // A missing file passes with empty content and is created below. Going on after a failed read
  // would replace the existing settings with this one key.
  if (ReadWholeFile(path, content) == FileReadResult::kFailed) return false;
  ProfileDocument document(content);
  document.Set(section, key, WithoutLineBreaks(value));
  return ReplaceWholeFile(path, document.Text());
}

}  // namespace lunesk
