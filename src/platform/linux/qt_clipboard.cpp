/*
 * Puts UTF-8 text on the desktop's clipboard through Qt, replacing what was there.
 */
#include "platform/linux/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tarivo {

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace tarivo
