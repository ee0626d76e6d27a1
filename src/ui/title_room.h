#pragma once

class QWidget;

namespace tarivo {

// The width a window needs so that a window manager shows its whole title: the title in
// the bold font title bars use, beside the frame's icon and its buttons.
int WidthForTitle(const QWidget& window);

}  // namespace tarivo
