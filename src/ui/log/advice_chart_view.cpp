/*
 * Paints the comparison as horizontal bars and works out the whole layout anew at each repaint,
 * from the widget's size and font. SetRows keeps a filtered copy of the rows, claims the height
 * they need and asks for a repaint; paintEvent then measures labels and totals first and gives the
 * bars the width that is left.
 */
#include "ui/log/advice_chart_view.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

#include "base/number_format.h"

namespace tarivo {

void AdviceChartView::SetRows(const std::vector<AdviceRow>& rows) {
  // Only rows of the logged currency share a scale; the others are in the table.
  rows_.clear();
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(rows_),
               [](const AdviceRow& row) { return row.comparable; });
  setMinimumHeight(static_cast<int>(rows_.size()) * RowHeight());
  update();
}

QColor AdviceChartView::BarColour(AdviceRow::Kind kind) {
  switch (kind) {
    case AdviceRow::Kind::Logged:
      return Qt::gray;
    case AdviceRow::Kind::Cheapest:
      return QColor(0, 150, 0);
    case AdviceRow::Kind::Ruleset:
      return QColor(0, 110, 140);
    case AdviceRow::Kind::Variant:
      break;
  }
  return QColor(0, 0, 128);
}

void AdviceChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (rows_.empty())
    return;
  const QFontMetrics metrics = painter.fontMetrics();
  int label_width = 0;
  for (const AdviceRow& row : rows_)
    label_width =
        std::max(label_width, metrics.horizontalAdvance(QString::fromStdString(row.label)));
  // Labels get at most half the width, so a long name is elided below rather than squeezing out
  // the bars.
  label_width = std::min(label_width + 8, width() / 2);
  const double scale = AdviceChartScale(rows_);
  // Room for the widest total beside its bar, so that none is cut.
  int amount_width = 0;
  for (const AdviceRow& row : rows_)
    amount_width = std::max(
        amount_width, metrics.horizontalAdvance(QString::fromStdString(FormatAmount(row.total))));
  const int bar_room = std::max(0, width() - label_width - amount_width - 12);
  // Rows spread over spare height: 5 rows in 400 pixels get 80 each, even if 20 would do. The
  // division relies on the return above for an empty chart.
  const int row_height = std::max(RowHeight(), height() / static_cast<int>(rows_.size()));
  for (size_t i = 0; i < rows_.size(); ++i) {
    const AdviceRow& row = rows_[i];
    const int y = static_cast<int>(i) * row_height;
    const QRect label(0, y, label_width - 4, row_height);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(
        label, Qt::AlignRight | Qt::AlignVCenter,
        metrics.elidedText(QString::fromStdString(row.label), Qt::ElideRight, label.width()));
    const bool past_scale = row.total > scale;
    // With 300 pixels of room and a scale of 50, a total of 20 gives 120 pixels, while one of 80
    // is held at 300 and marked with gaps. A scale of 0 gives bars of no length instead of a
    // division by it.
    const int length = scale <= 0   ? 0
                       : past_scale ? bar_room
                                    : static_cast<int>(bar_room * row.total / scale);
    const QColor colour = BarColour(row.kind);
    const QRect bar(label_width, y + 2, length, row_height - 4);
    painter.fillRect(bar, colour);
    if (past_scale) {
      // Two slanted gaps: the bar is longer than the scale shows.
      painter.save();
      painter.setPen(QPen(palette().color(QPalette::Base), 3));
      for (const int x : {bar.right() - 24, bar.right() - 16})
        painter.drawLine(x, bar.bottom() + 1, x + 6, bar.top() - 1);
      // Brings back the text pen, which the total below is drawn with.
      painter.restore();
    }
    painter.drawText(QRect(label_width + length + 4, y, width(), row_height), Qt::AlignVCenter,
                     QString::fromStdString(FormatAmount(row.total)));
  }
}

}  // namespace tarivo
