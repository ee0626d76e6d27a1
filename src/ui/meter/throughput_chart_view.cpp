/*
 * Draws a throughput history as bars on a white, framed ground, with the value of the full height
 * written above them. SetThroughput copies the history, derives its scale and asks for a repaint;
 * paintEvent works from these copies alone.
 */
#include "ui/meter/throughput_chart_view.h"

#include <QPainter>
#include <algorithm>

#include "base/number_format.h"
#include "meter/follow_line_traffic.h"

namespace tarivo {

void ThroughputChartView::SetThroughput(const Throughput& throughput) {
  if (throughput.History == history_)
    return;
  history_ = throughput.History;
  scale_ = ThroughputScale(throughput);
  update();
}

void ThroughputChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::gray);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const int top = fontMetrics().height() + 4;
  const int height = std::max(1, this->height() - top - 2);
  const double scale = static_cast<double>(scale_);
  // One column a tick of the five minutes kept, the latest at the right edge.
  const double column = static_cast<double>(width() - 2) / Throughput::kTicksKept;
  // A history shorter than kTicksKept leaves its free columns at the left: with 10 entries, first
  // is kTicksKept - 10.
  const size_t first = Throughput::kTicksKept - std::min(history_.size(), Throughput::kTicksKept);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 128));
  for (size_t i = 0; i < history_.size(); ++i) {
    const int bar = static_cast<int>(static_cast<double>(history_[i]) / scale * height);
    const int x = 1 + static_cast<int>((first + i) * column);
    // Computed just as the next bar's x is, so rounding leaves no gap between neighbours.
    const int next = 1 + static_cast<int>((first + i + 1) * column);
    painter.drawRect(x, this->height() - 1 - bar, std::max(1, next - x), bar);
  }
  painter.setPen(Qt::black);
  painter.drawText(4, fontMetrics().ascent() + 2,
                   QString::fromStdString(FormatBytes(static_cast<int64_t>(scale)) + "/s"));
}

}  // namespace tarivo
