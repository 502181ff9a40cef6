#include "platform/ui/win32/dpi_change.h"

#include <vector>

#include "platform/sys/win32/dpi_scale.h"
#include "platform/ui/form.h"
#include "platform/ui/memo.h"
#include "platform/ui/win32/window_font.h"

namespace lunesk {

namespace {

struct UnitPlace {
  TControl* control;
  int left, top, width, height;
};

// Every control inside `holder`, holders before what they hold, with its
// place in 96-dpi units at the DPI the form is still laid out at.
void CollectPlaces(const TWinControl& holder, std::vector<UnitPlace>& places) {
  for (TControl* control : holder.Controls()) {
    places.push_back({control, control->Left(), control->Top(), control->Width(), control->Height()});
    if (const auto* inner = dynamic_cast<const TWinControl*>(control)) CollectPlaces(*inner, places);
  }
}

// The terminal area makes its own font and cells; the others take the
// window font of the DPI.
void RefreshFont(TControl& control) {
  if (auto* memo = dynamic_cast<TMemo*>(&control)) {
    memo->View().SetFont(memo->FontName(), memo->FontPixelHeight());
  } else {
    UseWindowFont(control.Widget());
  }
}

}  // namespace

void LayOutAtDpi(TForm& form, int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  std::vector<UnitPlace> places;
  CollectPlaces(form, places);
  SetLayoutDpi(form.Widget(), dpi);
  for (const UnitPlace& place : places) {
    RefreshFont(*place.control);
    place.control->SetBounds(place.left, place.top, place.width, place.height);
  }
  SetWindowPos(form.Widget(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  form.Realign();  // also when the size in pixels has not changed
  RedrawWindow(form.Widget(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace lunesk
