/*
 * Turns a bare dialog with one input field into a finished prompt of fixed size, with OK and
 * cancel wired to accept and reject.
 */
#include "ui/dial/prompt_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarivo {

void UseDialogFrame(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void FixDialogSize(QDialog& dialog, int width) {
  // A layout with wrapping text needs more height when narrow, so it is asked for the height at
  // this very width.
  QLayout* layout = dialog.layout();
  const int height = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                           : dialog.sizeHint().height();
  dialog.setFixedSize(width, height);
}

void FinishPrompt(QDialog& dialog, QWidget* field, QWidget* above) {
  UseDialogFrame(dialog);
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
  // The layout reparents `field` and `above` to the dialog, which then owns them.
  auto* layout = new QVBoxLayout(&dialog);
  if (above)
    layout->addWidget(above);
  layout->addWidget(field);
  layout->addLayout(buttons);
  // The height is measured from the layout, so this must follow the last widget added.
  FixDialogSize(dialog, 260);
  field->setFocus();
}

}  // namespace tarivo
