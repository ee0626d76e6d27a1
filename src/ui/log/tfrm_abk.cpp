#include "ui/log/tfrm_abk.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "log/log_viewer.h"
#include "ui_tfrm_abk.h"

namespace tarivo {

TFrmAbk::TFrmAbk(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TFrmAbk>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  QFont courier = ui_->Memo1->font();
  courier.setStyleHint(QFont::Courier);
  courier.setPixelSize(13);
  ui_->Memo1->setFont(courier);
  ui_->Memo1->setPlainText(kAbbreviations);
  FitText();
  move(0, 0);
}

TFrmAbk::~TFrmAbk() = default;

// The whole list is shown at once, without a scroll bar: the memo is as high as its lines
// and as wide as the longest, and the window holds it with the margin it was designed with.
void TFrmAbk::FitText() {
  QPlainTextEdit* memo = ui_->Memo1;
  const QFontMetrics metrics(memo->font());
  int widest = 0;
  const QStringList lines = QString(kAbbreviations).split('\n');
  for (const QString& line : lines)
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // The frame and the document's margin on each side, and a line of air below.
  const int around =
      2 * (memo->frameWidth() + static_cast<int>(memo->document()->documentMargin())) + 2;
  const QSize text(std::max(widest + around, memo->width()),
                   static_cast<int>(lines.size() + 1) * metrics.lineSpacing() + around);
  const QPoint margin = memo->pos();
  memo->setGeometry(QRect(margin, text));
  setFixedSize(text.width() + 2 * margin.x(), text.height() + 2 * margin.y());
}

}  // namespace tarivo
