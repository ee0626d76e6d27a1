#pragma once

#include <QWidget>
#include <cstdint>

#include "state/line_traffic.h"

namespace tarivo {

// The throughput of the last minutes as a bar a tick, oldest left: the scale from 0 to the
// core's ThroughputScale, written at the top left.
class ThroughputChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit ThroughputChartView(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetThroughput(const Throughput& throughput);
  // The value the whole height stands for, in bytes a second.
  int64_t Scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::deque<int64_t> history_;
  int64_t scale_ = 1000;
};

}  // namespace tarivo
