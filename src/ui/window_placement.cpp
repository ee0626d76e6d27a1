#include "ui/window_placement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarivo {

WindowPlacement::WindowPlacement(QWidget* main_window, QObject* parent)
    : QObject(parent), main_window_(main_window) {}

void WindowPlacement::CentreOnScreenOf(QWidget& window, const QWidget& main_window) {
  const QScreen* screen =
      main_window.screen() ? main_window.screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  // A window larger than the screen keeps its top left corner on it.
  const QSize size = window.size().boundedTo(area.size());
  window.move(area.x() + (area.width() - size.width()) / 2,
              area.y() + (area.height() - size.height()) / 2);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  // Before the first showing only: a window the user has moved stays where it is.
  if (event->type() == QEvent::Show && main_window_ && watched->isWidgetType()) {
    // Dialogs only: the tray icon is a window of the application too, and one moved to the
    // screen's middle leaves its place in the tray (the tray shows nothing then).
    auto* window = qobject_cast<QDialog*>(watched);
    if (window && window->isWindow() && window != main_window_ &&
        !window->property("tarivoPlaced").toBool()) {
      window->setProperty("tarivoPlaced", true);
      CentreOnScreenOf(*window, *main_window_);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarivo
