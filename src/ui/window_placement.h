#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tarivo {

// Every window the program opens besides the main window (its dialogs, Qt's message boxes,
// file choosers and the print dialog, the text windows) opens centred on the screen that
// holds the main window, not over the main window, where Qt would put a dialog with a
// parent. Installed once on the application.
class WindowPlacement final : public QObject {
  Q_OBJECT

 public:
  explicit WindowPlacement(QWidget* main_window, QObject* parent = nullptr);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // Centres `window` on the available area of the screen that holds `main_window`.
  static void CentreOnScreenOf(QWidget& window, const QWidget& main_window);

 private:
  QPointer<QWidget> main_window_;
};

}  // namespace tarivo
