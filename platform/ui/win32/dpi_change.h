#pragma once
// A form moved to a screen of another scale: Windows gives the new DPI and
// the outer rectangle it suggests there, and the form is laid out again at
// that DPI from the same 96-dpi places, fonts and cells.
#include <windows.h>

namespace lunesk {

class TForm;

void LayOutAtDpi(TForm& form, int dpi, const RECT& suggested);

}  // namespace lunesk
