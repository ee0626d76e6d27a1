// Every window of the program at its default size and the default font: no label, button,
// check box or radio button needs more room than it has or runs into its neighbour, no
// title is elided, no fixed text hides behind a scroll bar, no table column cuts its
// figures. With TARIVO_SCREENSHOTS set, each window is kept there as a picture.
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "budget/budget_watch.h"
#include "dial/redial_countdown.h"
#include "log/log_entry.h"
#include "log/log_table.h"
#include "log/log_viewer.h"
#include "log/log_writer.h"
#include "platform/linux/text_file_window.h"
#include "replay/advisor.h"
#include "support/form_world.h"
#include "support/layout_check.h"
#include "ui/dial/tfrm_psw.h"
#include "ui/dial/tfrm_qry_name.h"
#include "ui/dial/tfrm_redial.h"
#include "ui/log/tfrm_abk.h"
#include "ui/log/tfrm_log.h"
#include "ui/log/tfrm_new_file.h"
#include "ui/log/tfrm_tarifvergleich.h"
#include "ui/meter/tfrm_budget.h"
#include "ui/meter/tfrm_datenmenge.h"
#include "ui/qt_dialogs.h"
#include "ui/settings/tfrm_options.h"
#include "ui/tariff/tfrm_tarif.h"
#include "ui/window_placement.h"

namespace tarivo {
namespace {

// A log whose figures are as wide as they get in years of use.
std::string WideLog() {
  std::string log = std::string(kLogHeaderLine) + "\r\n";
  log += "Mo. 15.03.1999 10:00:00 12:30:00 02:30:00 5 N 147  16,35 Internet\r\n";
  log += "Di. 16.03.1999 10:00:00 11:00:00 01:00:00 2 V  98  11,86 Arcor\r\n";
  log += "Mi. 17.03.1999 10:00:00 13:00:00 27:00:00 2 M 1115 134,91 Lang\r\n";
  return log;
}

class LayoutTest : public QObject {
  Q_OBJECT

 private:
  // Shows `window`, keeps its picture and notes what is clipped in it.
  void Check(QWidget& window, const QString& name) {
    if (!window.isVisible())
      window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    if (const QByteArray folder = qgetenv("TARIVO_SCREENSHOTS"); !folder.isEmpty()) {
      window.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
      // The screen as well: the window with the frame the window manager gave it.
      if (QScreen* screen = window.screen())
        screen->grabWindow(0).save(QString::fromLocal8Bit(folder) + "/" + name + "-bildschirm.png");
    }
    for (const QString& finding : testing::ClippedTexts(window))
      findings_ << name + ": " + finding;
  }

  // Runs `open`, which opens a modal window, and checks that window while it is open.
  // Opens a modal window and checks it once it is up: work before it (a busy dialog's
  // event loop) is waited for, ten seconds at most.
  void CheckModal(const std::function<void()>& open, const QString& name) {
    auto* poll = new QTimer(this);
    int polls_left = 1000;
    auto done = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, this, [this, name, poll, polls_left, done]() mutable {
      QWidget* modal = QApplication::activeModalWidget();
      if ((!modal || qobject_cast<QProgressDialog*>(modal)) && --polls_left > 0)
        return;
      poll->stop();
      poll->deleteLater();
      *done = true;
      if (!modal) {
        findings_ << name + ": did not open";
        return;
      }
      Check(*modal, name);
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    });
    poll->start(10);
    open();
    // A window that does not hold its caller (a message) is looked at as the events go round.
    while (!*done)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  QStringList findings_;

 private slots:
  void EveryWindowHasRoomForItsTexts() {
    testing::FormWorld world;
    world.folder.Write("tarivo.LOG", WideLog());
    QApplication::instance()->installEventFilter(new WindowPlacement(&world.form, this));
    world.form.show();
    Check(world.form, "hauptfenster");

    TFrmOptions& options = *world.form.optionsDialog();
    auto* pages = options.findChild<QTabWidget*>("PageControl1");
    options.show();
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      Check(options, "optionen-" + pages->widget(page)->objectName().mid(3).toLower());
    }
    options.hide();

    {
      TFrmLog viewer(world.core.state(), world.core.services(), nullptr);
      viewer.show();
      Check(viewer, "logdatei");
      // Each column is as wide as the widest of its cells and its title.
      QTableView* grid = viewer.GridLog();
      for (int column = 0; column < grid->model()->columnCount(); ++column) {
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        int needed = grid->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 4;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
          needed =
              std::max(needed, grid->sizeHintForIndex(grid->model()->index(row, column)).width());
        if (needed > grid->columnWidth(column))
          findings_ << QString("logdatei: column %1 needs %2 px, has %3")
                           .arg(column)
                           .arg(needed)
                           .arg(grid->columnWidth(column));
      }
      TFrmAbk abbreviations(&viewer);
      abbreviations.show();
      Check(abbreviations, "abkuerzungen");
      viewer.viewer().SelectRows(1, 2);
      CheckModal([&] { viewer.CompareTariffs(); }, "tarifvergleich");
    }
    {
      TFrmNewFile new_file;
      Check(new_file, "neue-logdatei");
    }
    {
      TFrmDatenmenge data(world.core.state().Meter);
      data.show();
      Check(data, "datenmenge");
    }
    {
      BudgetState& budget = world.core.state().Budget;
      TFrmBudget none(budget);
      none.show();
      Check(none, "budget-ohne-grenze");
      budget.PeriodCaption = "Abrechnungszeitraum 01.03.1999 bis 31.03.1999, Tag 15 von 31";
      budget.Bars = {{"Online-Zeit im Abrechnungszeitraum", 72000, 148800, 72000, true,
                      "20:00:00 Std.", "41:20:00 Std.", "20:00:00 Std."}};
      TFrmBudget bars(budget);
      bars.show();
      Check(bars, "budget");
      budget = BudgetState();
    }
    {
      TFrmTarif& overview = *world.form.tariffOverview();
      overview.show();
      Check(overview, "tarifuebersicht");
      overview.hide();
    }
    {
      RedialCountdown countdown("30");
      TFrmRedial redial("Die Leitung ist besetzt.", countdown);
      Check(redial, "wahlwiederholung");
      BudgetHangUpCountdown hang_up;
      TFrmRedial budget_hang_up(
          "Budget: Monatsgrenze der Online-Zeit erreicht (20:00:00 von "
          "20:00:00 Std.)",
          hang_up, nullptr, kBudgetHangUpTexts);
      Check(budget_hang_up, "budget-auflegen");
      TFrmPsw password("Arcor");
      Check(password, "passwort");
      TFrmQryName name("Internet", {"Uni", "Arcor"});
      Check(name, "verbindungsname");
    }
    QtDialogs dialogs;
    dialogs.SetModalWindowHost(&world.form);  // the main window steps back, as in the program
    CheckModal([&] { dialogs.AskMinutes("30"); }, "automatisch-auflegen");
    CheckModal([&] { dialogs.Confirm(world.core.state().Meter.LogFileName + " löschen?"); },
               "rueckfrage");
    CheckModal([&] { dialogs.ShowMessage(MessageKind::Information, kCrashMessage); },
               "absturzmeldung");
    for (const char* help : {"TARIVO.TXT", "FAQ.TXT"}) {
      QWidget* window = ShowTextFileWindow(QString(TARIVO_DOC_FOLDER "/") + help);
      window->setProperty("mayScroll", true);
      for (auto* text : window->findChildren<QPlainTextEdit*>())
        text->setProperty("mayScroll", true);
      Check(*window, QString(help).section('.', 0, 0).toLower());
      const QRect screen = window->screen()->availableGeometry();
      if (window->frameGeometry().bottom() > screen.bottom() ||
          window->frameGeometry().right() > screen.right())
        findings_ << QString("%1 reaches past the screen").arg(help);
      delete window;
    }

    QVERIFY2(findings_.isEmpty(), qPrintable("\n" + findings_.join("\n")));
  }
};

}  // namespace
}  // namespace tarivo

QTEST_MAIN(tarivo::LayoutTest)
#include "layout_test.moc"
