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

QPoint WindowPlacement::SavedPlaceOnScreens(QPoint saved, QSize size, QPoint usual,
                                            const QList<QRect>& screens) {
  for (const QRect& screen : screens) {
    if (screen.contains(QRect(saved, size)))
      return saved;
  }
  if (screens.isEmpty() || screens.front().contains(QRect(usual, size)))
    return usual;
  const QRect first = screens.front();
  return {first.x() + (first.width() - size.width()) / 2,
          first.y() + (first.height() - size.height()) / 2};
}

QPoint WindowPlacement::SavedPlace(QPoint saved, QSize size, QPoint usual) {
  QList<QRect> screens;
  if (const QScreen* primary = QGuiApplication::primaryScreen())
    screens.push_back(primary->geometry());
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen())
      screens.push_back(screen->geometry());
  }
  return SavedPlaceOnScreens(saved, size, usual, screens);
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
