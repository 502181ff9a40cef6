#pragma once
// Where the user's settings live between runs, and whether this run has
// loaded them yet. Fixed once when the main window is created.
#include <string>

namespace lunesk {

extern std::string SettingsFileName;
extern bool SettingsLoaded;

// The file's name, in the working directory of the run.
inline constexpr const char* kSettingsFile = "Brisko.ini";

// The path of the settings file in a directory, joined with one separator
// whatever the directory's text ends in.
std::string SettingsPathIn(const std::string& directory);

}  // namespace lunesk
