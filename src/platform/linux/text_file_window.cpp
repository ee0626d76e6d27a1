#include "platform/linux/text_file_window.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <QWidget>

#include "base/cp1252.h"

namespace tarivo {
namespace {

QString DecodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  if (!utf8.hasError())
    return text;
  return QString::fromStdString(Cp1252ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

}  // namespace

QWidget* ShowTextFileWindow(const QString& path) {
  QFile file(path);
  const QString text = file.open(QIODevice::ReadOnly)
                           ? DecodeText(file.readAll())
                           : QString("%1 kann nicht gelesen werden.").arg(path);
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QFileInfo(path).fileName());
  auto* view = new QPlainTextEdit(text, window);
  view->setObjectName("Text");
  view->setReadOnly(true);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  window->resize(640, 480);
  window->show();
  return window;
}

}  // namespace tarivo
