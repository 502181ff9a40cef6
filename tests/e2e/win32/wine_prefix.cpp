/*
 * Makes a Wine prefix in a scratch folder and names it in LUNESK_WINEPREFIX before the first tool
 * runs, since wineboot and wineserver look there for it.
 */
#include "tests/e2e/win32/wine_prefix.h"

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/window_driver.h"

namespace lunesk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

WinePrefix::WinePrefix(const std::string& com7) {
  // scripts/wine-run and scripts/wine-env (LUNESK_WINE_ENV) take the prefix from it.
  setenv("LUNESK_WINEPREFIX", folder_.Path().c_str(), 1);
  ready_ = Tool({LUNESK_WINE_ENV, "wineboot", "-i"}, 120s);
  if (!com7.empty()) {
    std::error_code error;
    // Has to follow wineboot, which creates the dosdevices folder.
    fs::create_symlink(com7, fs::path(folder_.Path()) / "dosdevices" / "com7", error);
    ready_ = ready_ && !error;
  }
}

WinePrefix::~WinePrefix() { Tool({LUNESK_WINE_ENV, "wineserver", "-k"}); }

}  // namespace lunesk
