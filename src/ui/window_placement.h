#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tarivo {

// Every dialog the program opens (its own, Qt's message boxes, file choosers and the print
// dialog) opens centred on the screen that holds the main window, not over the main
// window, where Qt would put a dialog with a parent. Installed once on the application.
// Other windows place themselves (the text windows) or are placed by others (the tray
// icon, by the tray).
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
