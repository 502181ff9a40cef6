#pragma once
// The ICCCM icon name of a window on an X11 desktop, which Qt leaves unset
// (it sets only the newer _NET_WM_ICON_NAME). Older taskbars name a window's
// entry by it. Does nothing on other platforms.
#include <QString>

class QWidget;

namespace lunesk {

void SetX11IconName(QWidget* window, const QString& name);

}  // namespace lunesk
