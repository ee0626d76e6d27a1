#pragma once

#include <QWidget>
#include <vector>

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
  // The minutes of the day at which a ruleset's chart changes; empty: the tables' hours.
  const std::vector<int>& ChangeMinutes() const { return change_minutes_; }
  void SetChangeMinutes(std::vector<int> minutes) {
    change_minutes_ = std::move(minutes);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool period_names_ = true;
  std::vector<int> change_minutes_;
};

}  // namespace tarivo
