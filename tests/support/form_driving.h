#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>

#include "support/bounded_modal.h"

namespace tarivo::testing {

// The item of `menu`, or of one of its submenus, with the caption `text`, after the menu
// was built as it is when it opens; nullptr when there is none.
inline QAction* MenuAction(QMenu* menu, const QString& text) {
  menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->text() == text)
      return action;
    if (action->menu()) {
      for (QAction* sub : action->menu()->actions()) {
        if (sub->text() == text)
          return sub;
      }
    }
  }
  return nullptr;
}

// The control `name` of a window; the test ends when there is none.
template <typename Widget>
Widget* Control(QWidget& window, const char* name) {
  Widget* widget = window.findChild<Widget*>(name);
  if (!widget)
    qFatal("no control %s", name);
  return widget;
}

// Types `text` into a field as a user does and leaves it with the Tab key.
inline void TypeAndLeave(QWidget& window, const char* name, const QString& text) {
  auto* field = Control<QLineEdit>(window, name);
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
  QCoreApplication::processEvents();
}

// Chooses the menu item `text` and runs `work` with the modal window it opens, made the
// active window; true when the item was there and enabled and a window opened.
inline bool OpenFromMenu(QMenu* menu, const QString& text,
                         const std::function<void(QWidget&)>& work) {
  QAction* item = MenuAction(menu, text);
  if (!item || !item->isEnabled())
    return false;
  return WithModalWindow([item] { item->trigger(); },
                         [&](QWidget& window) {
                           window.activateWindow();
                           if (!QTest::qWaitForWindowActive(&window, 5000))
                             qWarning("the window did not become active");
                           work(window);
                         });
}

}  // namespace tarivo::testing
