#pragma once

#include <QString>
#include <QTime>
#include <QWidget>
#include <vector>

#include "tariff/tariff_chart.h"

namespace tarivo {

// The chart of the tariff overview (PBox): the bars of a TariffChart over the 24 hours and
// a line at the time of day it is given. It paints what it is given and decides nothing.
class TariffChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit TariffChartView(QWidget* parent = nullptr);

  void SetChart(const TariffChart& chart);
  void SetTimeOfDay(QTime time);

  // What the last painting drew: every label with its place, for tests.
  struct PaintedLabel {
    QString text;
    QRect rect;
    bool above_bar = false;  // did not fit inside its bar
  };
  const std::vector<PaintedLabel>& PaintedLabels() const { return painted_; }

  static QColor BarColor(ChartColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBarLabel(QPainter& painter, const QString& text, int x0, int x1, int top);
  void PaintTimeLine(QPainter& painter);

  TariffChart chart_;
  QTime time_;
  std::vector<PaintedLabel> painted_;
};

}  // namespace tarivo
