#pragma once
// A private X display for the end-to-end test, and the few things the test
// asks of it directly rather than through the X tools.
#include <memory>
#include <string>

#include "tests/e2e/child_process.h"

typedef struct _XDisplay Display;

namespace lunesk {

class VirtualDisplay {
 public:
  // Starts a display server on a display number it picks itself and
  // connects to it; DISPLAY is set for this process and its children.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Name() const { return name_; }

  // The window's inside size, frame excluded.
  bool Size(unsigned long window, int& width, int& height) const;
  // Whether a pop-up (a mapped window that bypasses window management, as
  // menus do) is on the screen.
  bool PopupShown() const;
  // The close request a window manager sends for the close box.
  void RequestClose(unsigned long window) const;

 private:
  std::unique_ptr<ChildProcess> server_;
  Display* display_ = nullptr;
  std::string name_;
};

}  // namespace lunesk
