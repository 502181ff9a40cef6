#pragma once

namespace lunesk {

// The settings file's name: it lives in the working directory of the run.
inline constexpr char kSettingsFileName[] = "Brisko.ini";

}  // namespace lunesk
