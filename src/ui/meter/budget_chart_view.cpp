/*
 * Paints a list of budget bars, one row of equal height for each. SetBars keeps a copy of the list
 * and asks for the repaint in which paintEvent reads it. RowHeight gives sizeHint and the painting
 * the same row step, so the preferred height fits the rows drawn.
 */
#include "ui/meter/budget_chart_view.h"

#include <QPainter>
#include <algorithm>

#include "budget/budget_watch.h"

namespace tarivo {

void BudgetChartView::SetBars(const std::vector<BudgetBar>& bars) {
  if (bars == bars_)
    return;
  // Compared before the copy is replaced: of the bars only their number enters the preferred
  // height, so new figures alone need no new layout.
  const bool rows_changed = bars.size() != bars_.size();
  bars_ = bars;
  if (rows_changed)
    updateGeometry();
  update();
}

int BudgetChartView::RowHeight() const {
  // The caption, its figures, then the bar.
  return 3 * fontMetrics().height() + 10;
}

QSize BudgetChartView::sizeHint() const {
  // An empty list still asks for the height of one row.
  return {360, std::max<int>(1, static_cast<int>(bars_.size())) * RowHeight() + 4};
}

void BudgetChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::gray);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const int line = fontMetrics().height();
  const int left = 6;
  const int width = std::max(1, this->width() - 2 * left);
  for (size_t i = 0; i < bars_.size(); ++i) {
    const BudgetBar& bar = bars_[i];
    const int top = 2 + static_cast<int>(i) * RowHeight();
    painter.setPen(Qt::black);
    painter.drawText(left, top + fontMetrics().ascent() + 1, QString::fromStdString(bar.Caption));
    QString figures = QString::fromStdString(bar.UsedText);
    if (!bar.ProjectedText.empty())
      figures += QString::fromUtf8(" → ") + QString::fromStdString(bar.ProjectedText);
    figures += " / " + QString::fromStdString(bar.LimitText);
    painter.drawText(left, top + line + fontMetrics().ascent() + 1, figures);

    const double scale = static_cast<double>(BudgetBarScale(bar));
    const auto x_of = [&](int64_t value) {
      return left + static_cast<int>(static_cast<double>(value) / scale * width);
    };
    // With a line height of 16 a row takes 58: the bar fills 36 to 50 below the row's top and the
    // limit line ends at 52.
    const int bar_top = top + 2 * line + 4;
    const int bar_height = line - 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(180, 200, 235));
    // Drawn before the used part, which would otherwise be covered by it.
    painter.drawRect(left, bar_top, x_of(bar.Projected) - left, bar_height);
    // Dark blue while under the limit, red from it on.
    painter.setBrush(bar.Reached ? QColor(200, 0, 0) : QColor(0, 0, 128));
    painter.drawRect(left, bar_top, x_of(bar.Used) - left, bar_height);
    painter.setPen(QPen(Qt::black, 2));
    const int limit = x_of(bar.Limit);
    painter.drawLine(limit, bar_top - 2, limit, bar_top + bar_height + 2);
  }
}

}  // namespace tarivo
