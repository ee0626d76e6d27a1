#include "ui/dial/tfrm_redial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "ui/dial/prompt_frame.h"

namespace tarivo {

namespace {
constexpr int kWidth = 340;
}  // namespace

TFrmRedial::TFrmRedial(const QString& error_text, RedialTicker& countdown, QWidget* parent,
                       const CountdownDialogTexts& texts)
    : QDialog(parent), countdown_(countdown) {
  setObjectName("TFrmRedial");
  setWindowTitle(texts.title);
  UseDialogFrame(*this);

  auto* Img = new QLabel(this);
  Img->setObjectName("Img");
  Img->setPixmap(style()
                     ->standardIcon(texts.critical ? QStyle::SP_MessageBoxCritical
                                                   : QStyle::SP_MessageBoxWarning)
                     .pixmap(32, 32));
  Img->setFixedSize(32, 32);

  Memo1_ = new QPlainTextEdit(this);
  Memo1_->setObjectName("Memo1");
  Memo1_->setReadOnly(true);
  Memo1_->setFrameShape(QFrame::NoFrame);
  Memo1_->setStyleSheet("background: palette(button);");
  Memo1_->appendPlainText(error_text);
  Memo1_->setFixedHeight(48);

  LblInfo_ = new QLabel(this);
  LblInfo_->setObjectName("LblInfo");
  LblInfo_->setWordWrap(true);

  BtnRedial_ = new QPushButton(texts.accept_caption, this);
  BtnRedial_->setObjectName("BtnRedial");
  BtnCancel_ = new QPushButton(texts.reject_caption, this);
  BtnCancel_->setObjectName("BtnCancel");
  connect(BtnRedial_, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(Img, 0, Qt::AlignTop);
  top->addWidget(Memo1_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnRedial_);
  buttons->addWidget(BtnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(LblInfo_);
  layout->addLayout(buttons);
  FixDialogSize(*this, kWidth);
  BtnRedial_->setDefault(true);
  BtnRedial_->setFocus();

  // Counts from the moment the dialog is made.
  TmrRedial_ = new QTimer(this);
  TmrRedial_->setInterval(1000);
  connect(TmrRedial_, &QTimer::timeout, this, &TFrmRedial::TmrRedialTimer);
  TmrRedial_->start();
}

void TFrmRedial::TmrRedialTimer() {
  LblInfo_->setText(QString::fromStdString(countdown_.Tick()));
  // A longer text may take another line.
  FixDialogSize(*this, kWidth);
  // Asked after Tick(), so that a countdown ended by this very tick closes the dialog now and not
  // a second later.
  if (countdown_.Done())
    accept();
}

}  // namespace tarivo
