#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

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
  // Places `window` beside `meter` (to its right, else its left, below or above it) within
  // the available area `screen`, so that it covers none of the meter's figures; where none
  // of these fits, as near the right as the screen lets it. Returns the place.
  static QPoint BesideOnScreen(QSize window, const QRect& meter, const QRect& screen);
  // The same for a window of the program, which WindowPlacement then leaves where it is.
  static void PlaceBeside(QWidget& window, const QWidget& meter);
  // The same centred over `owner` (a message over the window it belongs to).
  static void PlaceOver(QWidget& window, const QWidget& owner);

  // Where a window of `size` saved at `saved` opens on `screens` (their geometries): there
  // while it lies wholly on one of them, else at `usual` on the first screen (its centre
  // when not even that fits), so that a position of a screen no longer there, or one
  // edited, never opens the window out of sight.
  static QPoint SavedPlaceOnScreens(QPoint saved, QSize size, QPoint usual,
                                    const QList<QRect>& screens);
  // The same on the screens present now.
  static QPoint SavedPlace(QPoint saved, QSize size, QPoint usual);

 private:
  QPointer<QWidget> main_window_;
};

}  // namespace tarivo
