#include "ui/qt_dialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include "ui/dial/tfrm_psw.h"
#include "ui/dial/tfrm_qry_name.h"
#include "ui/dial/tfrm_redial.h"
#include "ui/modal_window_guard.h"
#include "ui/title_room.h"

namespace tarivo {
namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

void QtDialogs::ShowMessage(MessageKind kind, const std::string& text) {
  QMessageBox box;
  box.setWindowTitle(kind == MessageKind::Error ? "Fehler" : "Tarivo Pro");
  box.setText(ToQt(text));
  // The text can be selected and copied, to be passed on or looked up.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  switch (kind) {
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageKind::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageKind::Information:
      box.setIcon(QMessageBox::Information);
      break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  const ModalWindowGuard modal(host_);
  box.exec();
}

std::optional<std::string> QtDialogs::AskConnectionName(const std::string& name,
                                                        const std::vector<std::string>& history) {
  TFrmQryName dialog(name, history);
  const ModalWindowGuard modal(host_);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.Name().toStdString();
}

std::optional<std::string> QtDialogs::AskPassword(const std::string& entry_name) {
  TFrmPsw dialog(ToQt(entry_name));
  const ModalWindowGuard modal(host_);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.Password().toStdString();
}

bool QtDialogs::Confirm(const std::string& text) {
  QMessageBox box;
  box.setWindowTitle("Bestätigen");
  box.setText(ToQt(text));
  box.setIcon(QMessageBox::Question);
  QPushButton* yes = box.addButton("&Ja", QMessageBox::YesRole);
  box.addButton("&Nein", QMessageBox::NoRole);
  const ModalWindowGuard modal(host_);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<std::string> QtDialogs::AskMinutes(const std::string& text) {
  QInputDialog dialog;
  dialog.setWindowTitle("Automatisch Auflegen");
  dialog.setLabelText("Nach wieviel Minuten?");
  dialog.setTextValue(ToQt(text));
  dialog.setCancelButtonText("&Abbrechen");
  // Its layout sets its size from its contents: the field is made wide enough for the
  // title to show whole.
  if (auto* field = dialog.findChild<QLineEdit*>())
    field->setMinimumWidth(WidthForTitle(dialog) -
                           2 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
  const ModalWindowGuard modal(host_);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.textValue().toStdString();
}

bool QtDialogs::ShowRedialDialog(const std::string& error_text, RedialTicker& countdown) {
  TFrmRedial dialog(ToQt(error_text), countdown);
  const ModalWindowGuard modal(host_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::ShowHangUpCountdown(const std::string& reason, RedialTicker& countdown) {
  TFrmRedial dialog(ToQt(reason), countdown, nullptr, kBudgetHangUpTexts);
  dialog.setObjectName("TFrmBudgetAuflegen");
  const ModalWindowGuard modal(host_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tarivo
