#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmNewFile;
}

class QLineEdit;

namespace tarivo {

// "Neue Logdatei erstellen": the name of a new log file, letters and digits only.
class TFrmNewFile final : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmNewFile(QWidget* parent = nullptr);
  ~TFrmNewFile() override;

  QString Name() const;
  QLineEdit* EdtName() const;

 private:
  std::unique_ptr<Ui::TFrmNewFile> ui_;
};

}  // namespace tarivo
