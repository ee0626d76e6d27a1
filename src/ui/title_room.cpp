#include "ui/title_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace tarivo {

int WidthForTitle(const QWidget& window) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  // The icon on the left, three buttons on the right and the frame's padding.
  constexpr int kFrameAround = 120;
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kFrameAround;
}

}  // namespace tarivo
