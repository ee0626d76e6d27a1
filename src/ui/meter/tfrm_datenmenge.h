#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmDatenmenge;
}

namespace tarivo {

struct MeterState;

// The data the metered connection moves: received, sent, in all, the throughput now and
// at its highest, and a graph of the throughput of the last minutes. It stays open beside
// the meter and follows it at every refresh of the main window.
class TFrmDatenmenge final : public QDialog {
  Q_OBJECT

 public:
  // `meter` must outlive the window.
  explicit TFrmDatenmenge(const MeterState& meter, QWidget* parent = nullptr);
  ~TFrmDatenmenge() override;

  // Draws the meter's figures anew.
  void Refresh();

 private:
  const MeterState& meter_;
  std::unique_ptr<Ui::TFrmDatenmenge> ui_;
};

}  // namespace tarivo
