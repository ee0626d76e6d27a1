#include "ui/dial/prompt_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarivo {

void FinishPrompt(QDialog& dialog, QWidget* field) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setObjectName("BtnOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton("&Abbrechen", &dialog);
  cancel->setObjectName("BtnCancel");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(field);
  layout->addLayout(buttons);
  dialog.setFixedWidth(260);
  field->setFocus();
}

}  // namespace tarivo
