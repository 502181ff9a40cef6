#pragma once
// The root of everything that raises events, and the event shapes shared by
// the window, its controls and the serial port component.
#include <functional>

namespace lunesk {

class TObject {
 public:
  virtual ~TObject() = default;
};

// An event with nothing to say but who raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace lunesk
