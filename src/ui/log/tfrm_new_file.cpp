#include "ui/log/tfrm_new_file.h"

#include <QValidator>

#include "log/log_files.h"
#include "ui/title_room.h"
#include "ui_tfrm_new_file.h"

namespace tarivo {
namespace {

// Takes only what the core allows in a log name: a typed character and a pasted text
// alike lose every other character, and the name stops at its longest length.
class LogNameValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override {
    fixup(input);
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
  }
  void fixup(QString& input) const override {
    QString kept;
    for (QChar c : input) {
      if (c.unicode() < 128 && IsLogNameCharacter(static_cast<char>(c.unicode())))
        kept += c;
    }
    input = kept.left(static_cast<int>(kMaxLogNameLength));
  }
};

}  // namespace

TFrmNewFile::TFrmNewFile(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmNewFile>()) {
  ui_->setupUi(this);
  setFixedSize(size().expandedTo(QSize(WidthForTitle(*this), 0)));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui_->EdtName->setValidator(new LogNameValidator(ui_->EdtName));
  ui_->EdtName->setMaxLength(static_cast<int>(kMaxLogNameLength));
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  ui_->EdtName->setFocus();
}

TFrmNewFile::~TFrmNewFile() = default;

QString TFrmNewFile::Name() const {
  return ui_->EdtName->text();
}

QLineEdit* TFrmNewFile::EdtName() const {
  return ui_->EdtName;
}

}  // namespace tarivo
