#pragma once
// Where the user's settings live between runs, and whether this run has
// loaded them yet. Fixed once when the main window is created.
#include <string>

namespace lunesk {

extern std::string SettingsFileName;
extern bool SettingsLoaded;

// The path of the settings file `file_name` in a directory, joined with one
// separator whatever the directory's text ends in.
std::string SettingsPathIn(const std::string& directory, const std::string& file_name);

}  // namespace lunesk
