#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QEventLoop>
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
#include "ui/window_placement.h"

namespace tarivo {
namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

void QtDialogs::ShowMessage(MessageKind kind, const std::string& text) {
  // A message needs no answer: it is shown without waiting for its OK, so that the meter,
  // the watcher and the log go on at every tick while it is open (also one shown while the
  // program starts, before the tick runs). One at a time, in the order they came: the next
  // shows when the one before is closed.
  waiting_messages_.push_back({kind, text});
  if (open_messages_.empty())
    ShowNextMessage();
}

void QtDialogs::ShowNextMessage() {
  if (waiting_messages_.empty())
    return;
  const auto [kind, text] = waiting_messages_.front();
  waiting_messages_.pop_front();
  auto* box = new QMessageBox();
  box->setAttribute(Qt::WA_DeleteOnClose);
  // It keeps the other windows from input until it is closed, as a modal window does.
  box->setWindowModality(Qt::ApplicationModal);
  box->setWindowTitle(kind == MessageKind::Error ? "Fehler" : "Tarivo Pro");
  box->setText(ToQt(text));
  // The text can be selected and copied, to be passed on or looked up.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  switch (kind) {
    case MessageKind::Error:
      box->setIcon(QMessageBox::Critical);
      break;
    case MessageKind::Warning:
      box->setIcon(QMessageBox::Warning);
      break;
    case MessageKind::Information:
      box->setIcon(QMessageBox::Information);
      break;
  }
  box->setStandardButtons(QMessageBox::Ok);
  // Over the window it belongs to (the one in front of the program's), within its screen.
  if (QWidget* owner = QApplication::activeWindow(); owner && owner->isVisible())
    WindowPlacement::PlaceOver(*box, *owner);
  if (host_)
    host_->BeforeModalWindow();
  open_messages_.push_back(box);
  QObject::connect(box, &QObject::destroyed, [this, box] {
    std::erase(open_messages_, box);
    if (host_)
      host_->AfterModalWindow();
    if (!closing_)
      ShowNextMessage();
  });
  box->show();
}

void QtDialogs::WaitForMessages() {
  QEventLoop loop;
  while (!open_messages_.empty() || !waiting_messages_.empty()) {
    if (open_messages_.empty())
      ShowNextMessage();
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
}

QtDialogs::~QtDialogs() {
  host_ = nullptr;  // the main window may be gone already
  closing_ = true;
  while (!open_messages_.empty())
    delete open_messages_.back();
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
  // Escape counts as no: Qt takes the one button with NoRole as the escape button, so the clicked
  // button is then not yes.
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
  // The text goes back as typed; whether it is a number is not checked here.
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
  // Beside the meter, whose figures it is about.
  if (const auto* meter = dynamic_cast<const QWidget*>(host_); meter && meter->isVisible())
    WindowPlacement::PlaceBeside(dialog, *meter);
  const ModalWindowGuard modal(host_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tarivo
