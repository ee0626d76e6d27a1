#pragma once

#include <QWidget>

namespace tarivo {

// The scale under the tariff chart: the hours of the period boundaries, and below them the
// names of the periods, each centred on its place for the width the chart has.
class TariffChartScale final : public QWidget {
  Q_OBJECT

 public:
  explicit TariffChartScale(QWidget* parent = nullptr) : QWidget(parent) {}

  // The period names belong to the tables' zones; a ruleset's chart has hours only.
  void SetPeriodNames(bool shown) {
    period_names_ = shown;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool period_names_ = true;
};

}  // namespace tarivo
