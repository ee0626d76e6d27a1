#include "ui/tariff/tariff_chart_view.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace tarivo {
namespace {

QColor TextColor(ChartColor color) {
  return color == ChartColor::Red ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

TariffChartView::TariffChartView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
}

QColor TariffChartView::BarColor(ChartColor color) {
  switch (color) {
    case ChartColor::Red:
      return Qt::red;
    case ChartColor::Blue:
      return Qt::blue;
    case ChartColor::Navy:
      return QColor(0, 0, 128);
  }
  return Qt::red;
}

void TariffChartView::SetChart(const TariffChart& chart) {
  chart_ = chart;
  update();
}

void TariffChartView::SetTimeOfDay(QTime time) {
  time_ = time;
  update();
}

void TariffChartView::paintEvent(QPaintEvent*) {
  painted_.clear();
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const bool one_bar = chart_.bars.size() == 1;
  for (size_t i = 0; i < chart_.bars.size(); ++i) {
    const ChartBar& bar = chart_.bars[i];
    int x0 = one_bar ? 0 : ChartBoundaryPixel(static_cast<int>(i), w);
    // The bars of the periods leave a gap of 2 pixels before the next one.
    int x1 = one_bar ? w : ChartBoundaryPixel(static_cast<int>(i) + 1, w) - 2;
    if (chart_.by_minutes) {
      x0 = ChartTimePixel(bar.from_minute / 60, bar.from_minute % 60, w);
      const int end = ChartTimePixel(bar.to_minute / 60, bar.to_minute % 60, w);
      // A gap only where the bar is wide enough to keep a pixel of its own.
      x1 = i + 1 < chart_.bars.size() && end - x0 > 3 ? end - 2 : end;
    }
    const int top = ChartBarTop(bar.fraction, h);
    painter.fillRect(QRect(QPoint(x0, top), QPoint(x1 - 1, h - 1)), BarColor(chart_.color));
    PaintBarLabel(painter, QString::fromStdString(bar.label), x0, x1, top);
  }
  PaintTimeLine(painter);
}

// The label sits at the top of its bar, centred; one that does not fit into the bar goes
// above it, black on the window's colour.
void TariffChartView::PaintBarLabel(QPainter& painter, const QString& text, int x0, int x1,
                                    int top) {
  const QFontMetrics metrics = painter.fontMetrics();
  const int text_width = metrics.horizontalAdvance(text);
  const int text_height = metrics.height();
  PaintedLabel label{text, QRect(x0 + (x1 - x0 - text_width) / 2, top, text_width, text_height),
                     top + text_height > height()};
  if (label.above_bar) {
    label.rect.moveTop(top - text_height - 2);
    painter.fillRect(label.rect, palette().color(QPalette::Window));
    painter.setPen(Qt::black);
  } else {
    painter.setPen(TextColor(chart_.color));
  }
  painter.drawText(label.rect, Qt::AlignCenter, text);
  painted_.push_back(label);
}

// A black line at the time of day, its "hh:mm" black on yellow beside it; late in the day
// the label goes to the left of the line so that it stays inside the chart.
void TariffChartView::PaintTimeLine(QPainter& painter) {
  if (!time_.isValid())
    return;
  const int x = ChartTimePixel(time_.hour(), time_.minute(), width());
  painter.setPen(Qt::black);
  // The line leaves out the bar labels it would cross, so that no figure is misread
  // ("15,36" struck through reads as "13,36").
  int from = 0;
  std::vector<QRect> crossed;
  for (const PaintedLabel& label : painted_) {
    if (label.rect.left() - 1 <= x && x <= label.rect.right() + 1)
      crossed.push_back(label.rect);
  }
  std::sort(crossed.begin(), crossed.end(),
            [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  for (const QRect& rect : crossed) {
    if (rect.top() - 1 > from)
      painter.drawLine(x, from, x, rect.top() - 2);
    from = std::max(from, rect.bottom() + 2);
  }
  if (from < height())
    painter.drawLine(x, from, x, height());
  const QString text = time_.toString("hh:mm");
  const QFontMetrics metrics = painter.fontMetrics();
  const int text_width = metrics.horizontalAdvance(text) + 2;
  const int left = time_.hour() < 21 ? x + 1 : x - text_width;
  const QRect rect(left, 35, text_width, metrics.height());
  painter.fillRect(rect, Qt::yellow);
  painter.drawText(rect, Qt::AlignCenter, text);
  painted_.push_back({text, rect, false});
}

}  // namespace tarivo
