#pragma once

#include <QWidget>
#include <vector>

#include "replay/advisor.h"

namespace tarivo {

// The tariff comparison as bars: one bar a row, its length the row's total, the cheapest
// in green and the logged one in grey, each labelled with its total in DM.
class AdviceChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit AdviceChartView(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetRows(const std::vector<AdviceRow>& rows);
  const std::vector<AdviceRow>& rows() const { return rows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<AdviceRow> rows_;
};

}  // namespace tarivo
