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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<AdviceRow> rows_;
};

}  // namespace tarivo
