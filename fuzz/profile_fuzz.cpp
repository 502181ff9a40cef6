// The profile functions on a real file in a scratch folder. The input is
// "section NUL key NUL value NUL file content" (missing parts are empty).
// A successful write reads back as the read rules trim it; every line the
// write did not touch stays byte for byte; every other value reads as it
// did; a refused write leaves the file alone; writing the same again
// changes nothing; no temporary file is left behind.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/check.h"
#include "platform/sys/profile.h"

namespace lunesk {

namespace {

constexpr std::string_view kBlanks = " \t\v\f";

// A folder of its own for the whole run, in memory where the system has one:
// every write syncs.
const std::string& ScratchFolder() {
  // Kept past the static destructors, for the clean-up at exit.
  static const std::string* folder = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lunesk-fuzz-XXXXXX");
    if (!mkdtemp(pattern.data())) fuzz::Fail("no scratch folder");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*folder, ignored);
    });
    return new std::string(pattern);
  }();
  return *folder;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::size_t EntriesIn(const std::string& folder) {
  std::size_t count = 0;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
  closedir(dir);
  return count;
}

struct Line {
  std::string text, eol;
  bool operator==(const Line&) const = default;
};

// CR LF, LF and a lone CR end a line.
std::vector<Line> Lines(std::string_view content) {
  std::vector<Line> lines;
  while (!content.empty()) {
    const std::size_t end = std::min(content.find_first_of("\r\n"), content.size());
    std::size_t eol = end == content.size() ? 0 : 1;
    if (eol && content[end] == '\r' && content.substr(end + 1).starts_with('\n')) eol = 2;
    lines.push_back({std::string(content.substr(0, end)), std::string(content.substr(end, eol))});
    content.remove_prefix(end + eol);
  }
  return lines;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// What a read gives for a value written as `value`.
std::string ReadBack(std::string value) {
  std::replace(value.begin(), value.end(), '\r', ' ');
  std::replace(value.begin(), value.end(), '\n', ' ');
  std::string_view text = Trim(value);
  if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0]) {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(text.substr(0, kMaxProfileValueLength));
}

// The line as written: the key's part kept up to the "=", and the blanks
// after it unless the new value brings its own; then the new value.
std::string Rewritten(const std::string& line, const std::string& value) {
  std::size_t start = line.find('=') + 1;
  const bool own_blanks = !value.empty() && kBlanks.find(value[0]) != std::string_view::npos;
  while (!own_blanks && start < line.size() && kBlanks.find(line[start]) != std::string_view::npos) ++start;
  return line.substr(0, start) + value;
}

bool Plain(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Section and key names the file mentions, as a reader might ask for them.
std::vector<std::pair<std::string, std::string>> NamesIn(const std::vector<Line>& lines) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  for (const Line& line : lines) {
    const std::string_view text = Trim(line.text);
    if (text.starts_with('[') && text.find(']') != std::string_view::npos) {
      section = Trim(text.substr(1, text.find(']') - 1));
    } else if (text.find('=') != std::string_view::npos) {
      names.emplace_back(section, Trim(text.substr(0, text.find('='))));
    }
    if (names.size() == 6) break;
  }
  return names;
}

// The new lines must be the old ones with either one key line's value
// replaced, or the key (and maybe its section header) inserted in one
// place, the line before gaining a line end if it was the last one and
// had none.
void CheckUntouched(const std::vector<Line>& before, const std::vector<Line>& after, const std::string& section,
                    const std::string& key, const std::string& value) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  const std::vector<Line> old_part(before.begin() + head, before.end() - tail);
  std::vector<Line> new_part(after.begin() + head, after.end() - tail);
  if (old_part.empty() && new_part.empty()) return;  // the same value again
  if (old_part.size() == 1 && new_part.size() == 1 && old_part[0].eol == new_part[0].eol &&
      new_part[0].text == Rewritten(old_part[0].text, value)) {
    return;
  }
  if (old_part.size() == 1 && !new_part.empty() && old_part[0].eol.empty() && new_part[0].text == old_part[0].text &&
      !new_part[0].eol.empty() && tail == 0) {
    new_part.erase(new_part.begin());  // the old last line, given a line end
  } else {
    fuzz::Check(old_part.empty(), "a line changed that the write did not concern");
  }
  std::vector<std::string> added;
  for (const Line& line : new_part) {
    fuzz::Check(!line.eol.empty() || (tail == 0 && &line == &new_part.back()), "added line left open");
    added.push_back(line.text);
  }
  const std::string key_line = key + "=" + value;
  const bool key_only = added == std::vector<std::string>{key_line};
  const bool with_section = added == std::vector<std::string>{"[" + section + "]", key_line};
  fuzz::Check(key_only || with_section, "added lines are not the key");
}

}  // namespace

}  // namespace lunesk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lunesk;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string parts[3];
  for (std::string& part : parts) {
    const std::size_t nul = std::min(input.find('\0'), input.size());
    part = input.substr(0, nul);
    input.remove_prefix(std::min(nul + 1, input.size()));
  }
  const auto& [section, key, value] = parts;
  const std::string content(input);

  const std::string path = ScratchFolder() + "/Brisko.ini";
  WriteFile(path, content);
  const std::vector<Line> before = Lines(content);
  const auto names = NamesIn(before);
  std::vector<std::string> old_values;
  for (const auto& [s, k] : names) old_values.push_back(GetPrivateProfileString(s, k, "\x01", path));

  const bool written = WritePrivateProfileString(section, key, value, path);
  fuzz::Check(EntriesIn(ScratchFolder()) == 1, "a temporary file was left behind");
  const std::string after = ReadFile(path);
  if (!written || section.empty() || key.empty()) {
    fuzz::Check(!(Plain(section) && Plain(key)), "a write with plain names failed");
    fuzz::Check(after == content, "a refused or empty-named write changed the file");
    return 0;
  }
  std::string stored = value;
  std::replace(stored.begin(), stored.end(), '\r', ' ');
  std::replace(stored.begin(), stored.end(), '\n', ' ');
  fuzz::Check(GetPrivateProfileString(section, key, "\x01", path) == ReadBack(value),
              "the written value does not read back");
  CheckUntouched(before, Lines(after), section, key, stored);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameName(names[i].first, section) && SameName(names[i].second, key)) continue;
    fuzz::Check(GetPrivateProfileString(names[i].first, names[i].second, "\x01", path) == old_values[i],
                "another value changed: [" + names[i].first + "] " + names[i].second);
  }
  fuzz::Check(WritePrivateProfileString(section, key, value, path) && ReadFile(path) == after,
              "writing the same again changed the file");
  return 0;
}
