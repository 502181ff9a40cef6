#pragma once
// A control's own colour on Qt, painted beneath what its widget paints. The
// colour never enters a palette: a palette set on a widget reaches every
// widget inside it, each gets a palette of a new identity, and the style,
// which keys the drawings it keeps by that identity, keeps a new set of them
// for every change. A panel greyed at each connect grew the program by about
// 100 KB a cycle that way.
#include <QColor>

class QWidget;

namespace lunesk {

// Fills `widget`'s background with `color` from now on; a later call
// changes the colour.
void FillBackground(QWidget* widget, const QColor& color);

}  // namespace lunesk
