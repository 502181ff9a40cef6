#include "platform/ui/qt/x11_icon_name.h"

#include <QGuiApplication>
#include <QWidget>

// After Qt's headers: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>

namespace lunesk {

void SetX11IconName(QWidget* window, const QString& name) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return;
  XSetIconName(display, static_cast<::Window>(window->winId()), name.toLatin1().constData());
  XFlush(display);
}

}  // namespace lunesk
