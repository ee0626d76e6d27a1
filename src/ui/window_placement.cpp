/*
 * Works out top left corners for windows and moves them there, along two paths. Dialogs arrive
 * through the event filter, which centres them at their first show. Windows with a place of their
 * own go through PlaceBeside or PlaceOver, which set the property tarivoPlaced so that the filter
 * passes them by; for a dialog they must therefore run before that first show. BesideOnScreen and
 * SavedPlaceOnScreens are plain arithmetic on rectangles, and their callers supply the screens of
 * the moment.
 */
#include "ui/window_placement.h"

#include <algorithm>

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
  // On an area 1920 wide, a window of 800 starts 560 pixels in; one of 2000 counts as 1920 and
  // starts at 0.
  window.move(area.x() + (area.width() - size.width()) / 2,
              area.y() + (area.height() - size.height()) / 2);
}

QPoint WindowPlacement::BesideOnScreen(QSize window, const QRect& meter, const QRect& screen) {
  constexpr int kGap = 8;
  // In order of preference. QRect::right() is the last pixel inside, hence the + 1: a meter at x
  // 100, 200 wide, ends at 299 and puts the window at 308.
  const QPoint candidates[] = {
      {meter.right() + 1 + kGap, meter.top()},
      {meter.left() - kGap - window.width(), meter.top()},
      {meter.left(), meter.bottom() + 1 + kGap},
      {meter.left(), meter.top() - kGap - window.height()},
  };
  for (const QPoint& place : candidates) {
    if (screen.contains(QRect(place, window)))
      return place;
  }
  const QPoint right = candidates[0];
  // The max keeps the upper bound from falling below the lower one, which std::clamp forbids; a
  // window wider than the screen then starts at its left edge.
  return {std::clamp(right.x(), screen.left(),
                     std::max(screen.left(), screen.right() + 1 - window.width())),
          std::clamp(right.y(), screen.top(),
                     std::max(screen.top(), screen.bottom() + 1 - window.height()))};
}

namespace {

QRect ScreenAreaOf(const QWidget& widget) {
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

void WindowPlacement::PlaceBeside(QWidget& window, const QWidget& meter) {
  window.adjustSize();
  window.move(BesideOnScreen(window.frameGeometry().size().expandedTo(window.size()),
                             meter.frameGeometry(), ScreenAreaOf(meter)));
  window.setProperty("tarivoPlaced", true);
}

void WindowPlacement::PlaceOver(QWidget& window, const QWidget& owner) {
  window.adjustSize();
  QRect place(QPoint(), window.size());
  place.moveCenter(owner.frameGeometry().center());
  const QRect area = ScreenAreaOf(owner);
  // Without a screen there is nothing to clamp to, and the window stays centred over its owner.
  if (!area.isEmpty()) {
    place.moveLeft(std::clamp(place.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - place.width())));
    place.moveTop(std::clamp(place.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - place.height())));
  }
  window.move(place.topLeft());
  window.setProperty("tarivoPlaced", true);
}

QPoint WindowPlacement::SavedPlaceOnScreens(QPoint saved, QSize size, QPoint usual,
                                            const QList<QRect>& screens) {
  for (const QRect& screen : screens) {
    if (screen.contains(QRect(saved, size)))
      return saved;
  }
  // The emptiness test comes first because front() needs an element.
  if (screens.isEmpty() || screens.front().contains(QRect(usual, size)))
    return usual;
  const QRect first = screens.front();
  return {first.x() + (first.width() - size.width()) / 2,
          first.y() + (first.height() - size.height()) / 2};
}

QPoint WindowPlacement::SavedPlace(QPoint saved, QSize size, QPoint usual) {
  QList<QRect> screens;
  // The primary screen leads the list, since SavedPlaceOnScreens falls back on the front one.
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
      // The mark stays on the dialog, so showing it again does not centre it again.
      window->setProperty("tarivoPlaced", true);
      CentreOnScreenOf(*window, *main_window_);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarivo
