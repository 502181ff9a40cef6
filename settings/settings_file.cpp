#include "settings/settings_file.h"

std::string SettingsFileName;
bool SettingsLoaded = false;

std::string SettingsPathIn(const std::string& directory) { return directory + "/" + kSettingsFile; }
