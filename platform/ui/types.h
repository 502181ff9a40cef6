#pragma once
// The small value types the window and its controls are described with.
#include <cstdint>
#include <functional>

#include "platform/sys/object.h"

namespace lunesk {

// A colour as 0x00BBGGRR, or one of the system colours below.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;
constexpr TColor clLime = 0x00FF00;
// System colours: resolved through the desktop palette when applied.
constexpr TColor clBtnFace = -16777201;
constexpr TColor clWindowText = -16777208;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };
enum TComboBoxStyle { csDropDown, csDropDownList };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TBevelShape { bsBox, bsFrame };

// Key is the typed 8-bit character; a handler may change it or set it to 0.
using TKeyPressEvent = std::function<void(TObject* Sender, unsigned char& Key)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

}  // namespace lunesk
