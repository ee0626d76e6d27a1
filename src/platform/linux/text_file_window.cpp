/*
 * Shows a file's text in a read-only top-level window and returns that window already visible. The
 * file is read whole and decoded, its text goes into a view with a fixed-width font, and the
 * window is then sized to the text and centred on the primary screen. A file that cannot be opened
 * still gets a window, with a message in place of its text.
 */
#include "platform/linux/text_file_window.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStringDecoder>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include "base/cp1252.h"

namespace tarivo {
namespace {

QString DecodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The bytes are decoded as the result becomes a QString, so hasError() speaks for them only
  // after this line.
  const QString text = utf8(bytes);
  if (!utf8.hasError())
    return text;
  return QString::fromStdString(Cp1252ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

// As wide as the text's longest line and as high as its lines, within the screen less room
// for the window's frame.
QSize FittingSize(const QPlainTextEdit& view, const QString& text) {
  const QFontMetrics metrics(view.font());
  int widest = 0;
  const QStringList lines = text.split('\n');
  for (const QString& line : lines)
    widest = std::max(widest, metrics.horizontalAdvance(line));
  const int scroll_bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  QSize wanted(widest + scroll_bar + 24,
               static_cast<int>(lines.size()) * metrics.lineSpacing() + 24);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() - QSize(40, 80) : QSize(640, 480);
  // The minimum is applied last and wins over the screen. With 1920x1080 available, room is
  // 1880x1000: 100 lines of 15 pixels want 1524 in height and get 1000, a single short line gets
  // 400x300.
  return wanted.boundedTo(room).expandedTo(QSize(400, 300));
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
  // Esc closes it, as it closes every other window of the program.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
  // Needs the view's final font, which the measuring uses, and must come before the move, which
  // centres by the window's size.
  window->resize(FittingSize(*view, text));
  // In the middle of the screen, as the program's dialogs open.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
  }
  window->show();
  return window;
}

}  // namespace tarivo
