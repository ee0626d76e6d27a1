// The dialing dialogs, offscreen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dial/redial_countdown.h"
#include "support/bounded_modal.h"
#include "ui/dial/tfrm_psw.h"
#include "ui/dial/tfrm_qry_name.h"
#include "ui/dial/tfrm_redial.h"

namespace tarivo {
namespace {

// Drives the redial, connection name and password dialogs without a user, checking their German
// texts, their results and their window frame. The redial tests share a RedialCountdown with the
// dialog and run it modally through ExecBounded, so whatever ends the dialog has to be set up
// before that call. The other tests read the prompts without running them.
class DialFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void TheRedialDialogCountsDownAndDials() {
    RedialCountdown countdown("2");
    TFrmRedial dialog("Die Leitung ist besetzt.", countdown);
    QCOMPARE(dialog.windowTitle(), QString("Fehler"));
    // Must precede ExecBounded, which returns only after the dialog has ended.
    dialog.TmrRedial()->setInterval(5);  // seconds pass quickly here
    QCOMPARE(testing::ExecBounded(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.LblInfo()->text(), QString("Wahlwiederholung in 0 Sekunden."));
  }

  void TheRedialDialogCanBeCancelled() {
    RedialCountdown countdown("30");
    TFrmRedial dialog("Die Leitung ist besetzt.", countdown);
    // Queued, so the click arrives once the modal loop runs. A failed QCOMPARE in the lambda
    // leaves only the lambda, and the click is then skipped.
    QTimer::singleShot(0, &dialog, [&dialog] {
      auto* cancel = dialog.findChild<QPushButton*>("BtnCancel");
      QCOMPARE(cancel->text(), QString("&Abbrechen"));
      cancel->click();
    });
    QCOMPARE(testing::ExecBounded(dialog), int(QDialog::Rejected));
    // The dialog counts in the caller's object; the margin below 30 tolerates a few ticks before
    // the click.
    QVERIFY(countdown.Countdown > 25);
  }

  void TheNamePromptOffersTheHistory() {
    TFrmQryName dialog("Internet", {"Uni", "Mama"});
    QCOMPARE(dialog.windowTitle(), QString("Verbindungsname"));
    QCOMPARE(dialog.CbxName()->count(), 2);
    // The suggested name need not be in the history: "Internet" is not among the two entries.
    QCOMPARE(dialog.Name(), QString("Internet"));
    dialog.CbxName()->setEditText("Oma");
    QCOMPARE(dialog.Name(), QString("Oma"));
  }

  void ThePasswordPromptShowsHashes() {
    TFrmPsw dialog("Arcor");
    QCOMPARE(dialog.windowTitle(), QString("Kennwort eingeben"));
    QCOMPARE(dialog.findChild<QLabel*>("LblEntry")->text(), QString("Für die Verbindung „Arcor“:"));
    QCOMPARE(dialog.EdtPsw()->echoMode(), QLineEdit::Password);
    // 35 is the character code of '#'.
    QVERIFY(dialog.EdtPsw()->styleSheet().contains("lineedit-password-character: 35"));
  }

  // A window manager shows no minimize or maximize button: the hints leave them out, and
  // a window that cannot grow offers no maximizing even where the hints are ignored.
  void ThePromptsHaveADialogFrameOfFixedSize() {
    RedialCountdown countdown("30");
    TFrmRedial redial("Die Leitung ist besetzt.", countdown);
    TFrmQryName name("Internet", {"Uni"});
    TFrmPsw password("Arcor");
    for (QDialog* dialog : std::initializer_list<QDialog*>{&redial, &name, &password}) {
      const Qt::WindowFlags flags = dialog->windowFlags();
      // Qt::Dialog shares a bit with Qt::Window, so the masked type is compared whole.
      QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
      QVERIFY(flags & Qt::CustomizeWindowHint);
      QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
      QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
      // A fixed size cannot grow later, so it has to fit the contents from the start.
      QVERIFY(dialog->minimumHeight() >= dialog->sizeHint().height());
    }
  }
};

}  // namespace
}  // namespace tarivo

QTEST_MAIN(tarivo::DialFormsTest)
#include "dial_forms_test.moc"
