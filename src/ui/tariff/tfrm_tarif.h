#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class TFrmTarif;
}

class QButtonGroup;

namespace tarivo {

class Clock;
struct CoreState;
class TariffChartView;

// "Tarifübersicht": one day of a tariff as a bar chart. The choices live in the core's
// chart record; the window presets them when shown, writes every change back and paints the
// core's chart model. Created once and shown again, so the choices last for the run.
class TFrmTarif final : public QDialog {
  Q_OBJECT

 public:
  // `state` and `clock` must outlive the window.
  TFrmTarif(CoreState& state, Clock& clock, QWidget* parent = nullptr);
  ~TFrmTarif() override;

  TariffChartView* PBox() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowChoices();
  void ChkZoneChange();
  void Repaint();

  std::unique_ptr<Ui::TFrmTarif> ui_;
  CoreState& state_;
  Clock& clock_;
  QButtonGroup* RadTarif_;
  QButtonGroup* RadDarstellung_;
  QButtonGroup* RadAnschluss_;
  // The time line moves on while the window stays open.
  QTimer minute_timer_;
  bool showing_choices_ = false;
};

}  // namespace tarivo
