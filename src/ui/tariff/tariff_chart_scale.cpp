#include "ui/tariff/tariff_chart_scale.h"

#include <QPainter>
#include <algorithm>

#include "tariff/tariff_chart.h"

namespace tarivo {

void TariffChartScale::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont small = font();
  small.setPixelSize(10);
  painter.setFont(small);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics = painter.fontMetrics();
  const int row = metrics.height();
  const int w = width();
  const auto centred = [&](const QString& text, int centre, int y) {
    const int text_width = metrics.horizontalAdvance(text);
    const int left = std::clamp(centre - text_width / 2, 0, std::max(0, w - text_width));
    painter.drawText(QRect(left, y, text_width, row), Qt::AlignCenter, text);
  };
  for (int i = 0; i < 8; ++i) {
    centred(QString("%1:00").arg(kChartHours[i], 2, 10, QChar('0')),
            std::min(ChartBoundaryPixel(i, w), w), 0);
  }
  // The names stand in two rows by turns, so that the short night periods keep their room.
  for (int i = 0; i < 7; ++i) {
    const int centre = (ChartBoundaryPixel(i, w) + ChartBoundaryPixel(i + 1, w)) / 2;
    centred(kChartPeriodNames[i], centre, row * (1 + i % 2));
  }
}

}  // namespace tarivo
