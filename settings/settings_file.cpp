#include "settings/settings_file.h"

#include "platform/sys/path_separator.h"

namespace lunesk {

std::string SettingsFileName;
bool SettingsLoaded = false;

// A root directory's text ends in its separator already ("/", "C:\").
std::string SettingsPathIn(const std::string& directory, const std::string& file_name) {
  const bool ends_in_separator = !directory.empty() && IsPathSeparator(directory.back());
  return directory + (ends_in_separator ? "" : "/") + file_name;
}

}  // namespace lunesk
