/*
 * Turns whatever a handler throws into an error message and a false result.
 */
#include "platform/ui/dispatcher.h"

#include "platform/ui/message_box.h"

namespace lunesk {

bool RunHandler(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    ShowErrorMessage(error.what());
  } catch (...) {
    // A thrown value not derived from std::exception has no what() to show.
    ShowErrorMessage("Unknown error");
  }
  return false;
}

}  // namespace lunesk
