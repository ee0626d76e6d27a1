#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

#include "replay/advisor.h"

namespace tarivo {

// The tariff comparison as bars: one bar a row, its length the row's total, the cheapest
// in green and the logged one in grey, each labelled with its total in its currency. Every
// row keeps RowHeight() at least: a long comparison is taller than its window and scrolls.
class AdviceChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit AdviceChartView(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetRows(const std::vector<AdviceRow>& rows);
  // The bar's colour of a row of that kind: grey as logged, green the cheapest, navy a
  // variant, teal a ruleset's.
  static QColor BarColour(AdviceRow::Kind kind);
  const std::vector<AdviceRow>& rows() const { return rows_; }
  // The least height of a bar's row: its label and total readable, never overlapping the
  // next. A chart of more rows than its window holds grows and scrolls in its window.
  int RowHeight() const { return fontMetrics().height() + 6; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<AdviceRow> rows_;
};

}  // namespace tarivo
