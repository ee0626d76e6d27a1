#pragma once

#include <QWidget>
#include <cstdint>
#include <deque>

namespace tarivo {

// The throughput of the last minutes as a bar a tick, oldest left, in kB a second: the
// scale from 0 to the highest of them, written at the top left.
class ThroughputChartView final : public QWidget {
  Q_OBJECT

 public:
  explicit ThroughputChartView(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetHistory(const std::deque<int64_t>& bytes_per_second);
  // The value the whole height stands for, in bytes a second (at least 1 kB/s).
  int64_t Scale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::deque<int64_t> history_;
};

}  // namespace tarivo
