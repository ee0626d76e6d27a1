#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmAbk;
}

namespace tarivo {

// "Abkürzungen": what the letters of the log stand for, in a small tool window beside the
// log viewer. It frees itself when closed.
class TFrmAbk final : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmAbk(QWidget* parent = nullptr);
  ~TFrmAbk() override;

 private:
  void FitText();

  std::unique_ptr<Ui::TFrmAbk> ui_;
};

}  // namespace tarivo
