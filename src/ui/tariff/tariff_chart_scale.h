#pragma once

#include <QWidget>

namespace tarivo {

// The scale under the tariff chart: the hours of the period boundaries, and below them the
// names of the periods, each centred on its place for the width the chart has.
class TariffChartScale final : public QWidget {
  Q_OBJECT

 public:
  explicit TariffChartScale(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarivo
