#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace tarivo {

// The field that `event` shows being left for another control of its window with a text
// the user changed; nullptr for any other event. The window losing the focus (to a message
// box, a menu, another program) leaves no field.
inline QLineEdit* ChangedFieldLeft(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (!field || event->type() != QEvent::FocusOut || !field->isModified())
    return nullptr;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ? nullptr : field;
}

}  // namespace tarivo
