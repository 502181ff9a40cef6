#pragma once
// What a control stands on with Qt: a widget, and the view behind the memo.
// The shared headers name these; only this side's code knows them fully.
class QWidget;

namespace lunesk {

using NativeControl = QWidget*;

}  // namespace lunesk
