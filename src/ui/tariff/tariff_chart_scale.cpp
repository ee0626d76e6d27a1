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
  // The hours are centred on their boundaries, but one that would touch the hour before
  // it moves right, so that "00:00" and "02:00" never run together on a narrow chart.
  // The tables' boundaries, or a ruleset's own changes between midnight and midnight.
  std::vector<std::pair<QString, int>> marks;
  if (change_minutes_.empty()) {
    for (int i = 0; i < 8; ++i)
      marks.emplace_back(QString("%1:00").arg(kChartHours[i], 2, 10, QChar('0')),
                         ChartBoundaryPixel(i, w));
  } else {
    marks.emplace_back("00:00", 0);
    for (const int minute : change_minutes_) {
      marks.emplace_back(
          QString("%1:%2").arg(minute / 60, 2, 10, QChar('0')).arg(minute % 60, 2, 10, QChar('0')),
          ChartTimePixel(minute / 60, minute % 60, w));
    }
    marks.emplace_back("24:00", w);
  }
  int free_from = 0;
  for (const auto& [text, pixel] : marks) {
    const int text_width = metrics.horizontalAdvance(text);
    const int centre = std::min(pixel, w);
    int left = std::clamp(centre - text_width / 2, 0, std::max(0, w - text_width));
    left = std::max(left, free_from);
    painter.drawText(QRect(left, 0, text_width, row), Qt::AlignCenter, text);
    free_from = left + text_width + metrics.horizontalAdvance(' ');
  }
  // The names stand in two rows by turns, so that the short night periods keep their room.
  for (int i = 0; i < 7 && period_names_; ++i) {
    const int centre = (ChartBoundaryPixel(i, w) + ChartBoundaryPixel(i + 1, w)) / 2;
    centred(kChartPeriodNames[i], centre, row * (1 + i % 2));
  }
}

}  // namespace tarivo
