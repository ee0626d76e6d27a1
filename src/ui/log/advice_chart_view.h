#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

#include "replay/advisor.h"

namespace tarivo {

// The tariff comparison as bars: one bar a row, its length the row's total, the cheapest
// in green and the logged one in grey, each labelled with its total in its currency.
class AdviceChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit AdviceChartView(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetRows(const std::vector<AdviceRow>& rows);
  // The bar's colour of a row of that kind: grey as logged, green the cheapest, navy a
  // variant, teal a ruleset's.
  static QColor BarColour(AdviceRow::Kind kind);
  const std::vector<AdviceRow>& rows() const { return rows_; }
  // The total a whole bar stands for: the largest total, unless that is more than three
  // times the next largest, which then gets a readable bar of two thirds of the room; a
  // total past the scale is drawn as a whole bar cut by a break mark.
  static double ScaleOf(const std::vector<AdviceRow>& rows);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<AdviceRow> rows_;
};

}  // namespace tarivo
