// The log viewer as a user opens it from the main window's pop-up menu, under a real X
// server: date ranges, the month and billing-period buttons, deleting, copying, printing.
#include "ui/log/tfrm_log.h"

#include <QTimer>

#include "ui/log/advice_chart_view.h"
#include "ui/log/tfrm_new_file.h"
#include "ui/log/tfrm_tarifauswahl.h"
#include "ui/log/tfrm_tarifvergleich.h"
#include "ui/work_with_progress.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "log/log_entry.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "support/form_driving.h"
#include "support/form_world.h"
#include "support/meter_world.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {
namespace {

using testing::At;
using testing::Control;
using testing::TypeAndLeave;

std::string Line(int day, int units, const char* amount) {
  char line[128];
  std::snprintf(line, sizeof line,
                "Mo. %02d.03.1999 10:00:00 10:10:00 00:10:00 C V %3d %6s Arcor\r\n", day, units,
                amount);
  return line;
}

class RecordingClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

QString Field(QWidget& dialog, const char* name) {
  return Control<QLineEdit>(dialog, name)->text();
}

// Selects view rows `first` to `last` as a user does: a click and a click with Shift.
void SelectByMouse(QTableView* grid, int first, int last) {
  grid->scrollTo(grid->model()->index(first, 1));
  const QPoint a = grid->visualRect(grid->model()->index(first, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, a);
  grid->scrollTo(grid->model()->index(last, 1));
  const QPoint b = grid->visualRect(grid->model()->index(last, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, b);
}

std::string PdfText(const QString& pdf) {
  const std::string text_file = pdf.toStdString() + ".txt";
  const std::string command = "pdftotext -layout '" + pdf.toStdString() + "' '" + text_file + "'";
  if (std::system(command.c_str()) != 0)
    return {};
  std::ifstream in(text_file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Chooses the item of that text of the pop-up menu open now, after this pass of the
// caller's poll so that the poll can see the window it opens; false while none is open.
bool ChooseFromOpenPopup(const QString& text) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu)
    return false;
  for (QAction* action : menu->actions()) {
    if (action->text() == text) {
      // As a click does: the menu closes, then its item acts.
      QTimer::singleShot(0, menu, [action, menu] {
        menu->close();
        action->trigger();
      });
      return true;
    }
  }
  return false;
}

struct ViewerWorld : testing::FormWorld {
  explicit ViewerWorld(const std::string& entries) : FormWorld(At(1999, 3, 15, 14, 5, 33)) {
    folder.Write("tarivo.LOG", std::string(kLogHeaderLine) + "\r\n" + entries);
    form.SetClipboard(&clipboard);
    form.SetLogViewerSetup([this](TFrmLog& viewer) {
      viewer.SetPrinterChooser([this](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
      });
    });
    form.show();
  }
  bool Open(const std::function<void(QWidget&)>& work) {
    QMenu* menu = form.popupMenu();
    menu->aboutToShow();
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == "&Logdatei anzeigen...")
        item = action;
    }
    if (!item || !item->isEnabled())
      return false;
    return testing::WithModalWindow([item] { item->trigger(); },
                                    [&](QWidget& dialog) {
                                      dialog.activateWindow();
                                      QVERIFY(QTest::qWaitForWindowActive(&dialog, 5000));
                                      work(dialog);
                                    });
  }

  RecordingClipboard clipboard;
  QString pdf = QString::fromStdString(folder.File("druck.pdf"));
};

class TFrmLogTest : public QObject {
  Q_OBJECT

 private slots:
  void SelectingSummingDeletingAndCopying() {
    ViewerWorld world(Line(1, 2, "0,24") + Line(2, 3, "0,36") + Line(3, 4, "0,48") +
                      Line(4, 5, "0,61") + Line(14, 6, "0,73"));
    const bool shown = world.Open([&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QString("Logdatei anzeigen / tarivo.LOG"));
      if (const QByteArray shot = qgetenv("TARIVO_SCREENSHOT"); !shot.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(shot));
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("5"));
      QCOMPARE(Field(dialog, "EdtDatumVon"), QString("01.03.99"));
      QCOMPARE(Field(dialog, "EdtDatumBis"), QString("14.03.99"));

      TypeAndLeave(dialog, "EdtDatumVon", "020399");
      TypeAndLeave(dialog, "EdtDatumBis", "040399");
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("3"));
      QCOMPARE(Field(dialog, "EdtEinheiten"), QString("12"));
      QCOMPARE(Field(dialog, "EdtDM"), QString("1,45"));

      // The buttons select the month and the billing period up to today; the fields then
      // show the first and last selected entry.
      Control<QPushButton>(dialog, "BtnAktMonat")->click();
      QCOMPARE(Field(dialog, "EdtDatumVon"), QString("01.03.99"));
      QCOMPARE(Field(dialog, "EdtDatumBis"), QString("14.03.99"));
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("5"));
      TypeAndLeave(dialog, "EdtDatumVon", "030399");
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("3"));
      world.core.state().Settings.StartTag = "3";
      Control<QPushButton>(dialog, "BtnAbrZeitr")->click();  // 03.03.99 to 02.04.99
      QCOMPARE(Field(dialog, "EdtDatumVon"), QString("03.03.99"));
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("3"));
      QCOMPARE(Field(dialog, "EdtDDauer"), QString("00:10:00"));

      auto* grid = Control<QTableView>(dialog, "GridLog");
      QCOMPARE(grid->model()->rowCount(), 5);
      QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("WT:"));
      SelectByMouse(grid, 1, 2);  // the second and third entry
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("2"));
      Control<QPushButton>(dialog, "BtnClipBrd")->click();
      QCOMPARE(world.clipboard.texts.size(), size_t(1));
      QCOMPARE(world.clipboard.texts[0],
               std::string(kLogHeaderLine) + "\r\n" + Line(2, 3, "0,36") + Line(3, 4, "0,48"));

      // The selection as CSV, through the table's context menu.
      auto& viewer = static_cast<TFrmLog&>(dialog);
      // The name suggested is "tarivo-auswahl.csv"; one typed without an extension gets
      // ".csv".
      QString suggested;
      viewer.SetSaveFileChooser([&](QWidget*, const QString& offered) {
        suggested = offered;
        return QString::fromStdString(world.folder.File("auswahl"));
      });
      viewer.SaveSelectionAsCsv();
      // A document goes to the documents folder first, never the hidden data folder; the
      // next is offered where the last went.
      QCOMPARE(suggested, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                              "/tarivo-auswahl.csv");
      viewer.SaveSelectionAsCsv();
      QCOMPARE(suggested, QString::fromStdString(world.folder.path() + "tarivo-auswahl.csv"));
      QCOMPARE(world.folder.Read("auswahl.csv"),
               std::string("Wochentag;Datum;Login;Logout;Dauer;Zone;Tarif;Einheiten;Betrag;"
                           "Verbindung;Währung;Empfangen;Gesendet\r\n"
                           "Mo;02.03.1999;10:00:00;10:10:00;00:10:00;C;V;3;0,36;Arcor;DM;;\r\n"
                           "Mo;03.03.1999;10:00:00;10:10:00;00:10:00;C;V;4;0,48;Arcor;DM;;\r\n"));
      // One abbreviations window, however often it is asked for.
      Control<QPushButton>(dialog, "BtnAbk")->click();
      Control<QPushButton>(dialog, "BtnAbk")->click();
      QCOMPARE(dialog.findChildren<TFrmAbk*>().size(), qsizetype(1));
      QVERIFY(viewer.abbreviations()->isVisible());

      world.dialogs.confirm_answers = {true};
      Control<QPushButton>(dialog, "BtnLoesch")->click();
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("3"));
      QCOMPARE(grid->model()->rowCount(), 3);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(shown);
    QCOMPARE(world.folder.Read("tarivo.LOG"), std::string(kLogHeaderLine) + "\r\n" +
                                                  Line(1, 2, "0,24") + Line(4, 5, "0,61") +
                                                  Line(14, 6, "0,73"));
    QVERIFY(world.folder.Read("tarivo.OLD").find(Line(3, 4, "0,48")) != std::string::npos);
    // The layout is kept for the next opening.
    QVERIFY(world.folder.Read("tarivo.INI").find("Log_Width=") != std::string::npos);
  }

  // Column widths kept from the last opening: one narrowed below its title gets its room
  // back, and the table opens at its left, "WT" in view, however wide the names are.
  void TheTableOpensAtItsLeftWithEveryTitleWhole() {
    ViewerWorld world(Line(1, 2, "0,24") + Line(2, 3, "0,36"));
    std::string ini = world.folder.Read("tarivo.INI");
    const std::string widths = "Log_Row0=2\r\nLog_Row1=200\r\nLog_Row9=900\r\n";
    const size_t section = ini.find("[Fenster]\r\n");
    ini = section == std::string::npos ? ini + "[Fenster]\r\n" + widths
                                       : ini.insert(section + 11, widths);
    world.folder.Write("tarivo.INI", ini);
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      QCOMPARE(grid->columnWidth(1), 200);
      QVERIFY(grid->columnWidth(0) >= grid->fontMetrics().horizontalAdvance("WT:"));
      QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
      QCOMPARE(grid->horizontalScrollBar()->value(), 0);
      QCOMPARE(grid->columnViewportPosition(0), 0);
      dialog.close();
    });
    QVERIFY(shown);
  }

  // The summary's fields stand in columns: each under the one above it, as wide.
  void TheSummaryFieldsLineUp() {
    ViewerWorld world(Line(1, 2, "0,24") + Line(2, 3, "0,36") + Line(3, 3, "0,36"));
    const bool shown = world.Open([&](QWidget& dialog) {
      const std::vector<std::vector<const char*>> columns = {
          {"EdtDatumVon", "EdtDauer", "EdtDDauer"},
          {"EdtDatumBis", "EdtEinheiten", "EdtDEinheiten"},
          {"EdtEintraege", "EdtDM", "EdtDDM"}};
      dialog.layout()->activate();
      for (const auto& column : columns) {
        const QRect top = Control<QLineEdit>(dialog, column[0])->geometry();
        for (const char* name : column) {
          const QRect field = Control<QLineEdit>(dialog, name)->geometry();
          QVERIFY2(field.left() == top.left() && field.width() == top.width(),
                   qPrintable(QString("%1 at %2 wide %3, %4 at %5 wide %6")
                                  .arg(name)
                                  .arg(field.left())
                                  .arg(field.width())
                                  .arg(column[0])
                                  .arg(top.left())
                                  .arg(top.width())));
        }
      }
      for (QLabel* label : Control<QWidget>(dialog, "GrpBox")->findChildren<QLabel*>()) {
        if (label->isVisible())
          QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
      }
      // The average of units is read whole, with two decimals.
      auto* units = Control<QLineEdit>(dialog, "EdtDEinheiten");
      QCOMPARE(units->text(), QString("2,67"));
      QVERIFY(units->width() >= units->fontMetrics().horizontalAdvance(units->text()));
      dialog.close();
    });
    QVERIFY(shown);
  }

  // What the table highlights is what the viewer sums and acts on from the first click on,
  // also a click on a row of a block that is selected already (as all are on opening).
  void TheHighlightedRowsAreTheSelectionAtEveryMoment() {
    ViewerWorld world(Line(5, 2, "0,24") + Line(12, 3, "0,36") + Line(19, 4, "0,48"));
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("3"));
      const auto click = [&](int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, at);
      };
      click(1);
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("1"));
      QCOMPARE(Field(dialog, "EdtEinheiten"), QString("3"));
      QCOMPARE(grid->selectionModel()->selectedRows().size(), qsizetype(1));
      QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("2"));
      QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("1"));
      QCOMPARE(Field(dialog, "EdtDatumVon"), QString("05.03.99"));
      Control<QPushButton>(dialog, "BtnAllesMark")->click();
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("3"));
      click(1);
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("1"));
      Control<QPushButton>(dialog, "BtnClipBrd")->click();
      QCOMPARE(world.clipboard.texts.back(),
               std::string(kLogHeaderLine) + "\r\n" + Line(12, 3, "0,36"));
      world.dialogs.confirm_answers = {true};
      Control<QPushButton>(dialog, "BtnLoesch")->click();
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("2"));
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(shown);
    QCOMPARE(world.folder.Read("tarivo.LOG"),
             std::string(kLogHeaderLine) + "\r\n" + Line(5, 2, "0,24") + Line(19, 4, "0,48"));
  }

  // A block selected from its end up is the same block: its first row is the top one; and
  // "Löschen" is not offered while the meter writes the log shown.
  void ABlockSelectedUpwardsIsTheSameBlock() {
    ViewerWorld world(Line(5, 2, "0,24") + Line(12, 3, "0,36") + Line(19, 4, "0,48") +
                      Line(20, 5, "0,60"));
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      SelectByMouse(grid, 2, 1);
      QCOMPARE(Field(dialog, "EdtEintraege"), QString("2"));
      LogViewer& viewer = qobject_cast<TFrmLog*>(&dialog)->viewer();
      QCOMPARE(viewer.first(), size_t(2));
      QCOMPARE(viewer.last(), size_t(3));
      QCOMPARE(Field(dialog, "EdtDatumVon"), QString("12.03.99"));
      QCOMPARE(Field(dialog, "EdtDatumBis"), QString("19.03.99"));
      // Rows added with Ctrl from the bottom up come in that order: the block is still
      // from the top one to the bottom one.
      const auto at = [&](int row) {
        return grid->visualRect(grid->model()->index(row, 1)).center();
      };
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at(3));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at(1));
      QCOMPARE(viewer.first(), size_t(2));
      QCOMPARE(viewer.last(), size_t(4));
      QVERIFY(Control<QPushButton>(dialog, "BtnLoesch")->isEnabled());
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(shown);
    QTest::mouseClick(world.form.startButton(), Qt::LeftButton);  // the meter writes the log
    QVERIFY(world.core.state().Meter.Running);
    QVERIFY(world.Open([&](QWidget& dialog) {
      QVERIFY(!Control<QPushButton>(dialog, "BtnLoesch")->isEnabled());
      QTest::keyClick(&dialog, Qt::Key_Escape);
    }));
  }

  // Esc after the invalid-input message gives the field back, as the message promises; the
  // next Esc closes the viewer.
  void EscapeRestoresADateFieldThatWasRefused() {
    ViewerWorld world(Line(1, 2, "0,24") + Line(4, 3, "0,36"));
    const bool shown = world.Open([&](QWidget& dialog) {
      TypeAndLeave(dialog, "EdtDatumVon", "0203");
      QCoreApplication::processEvents();
      QVERIFY(!world.dialogs.messages().empty());
      QCOMPARE(QString::fromStdString(world.dialogs.messages().back().text),
               QString(kInvalidInputMessage));
      auto* field = Control<QLineEdit>(dialog, "EdtDatumVon");
      QTest::keyClick(field, Qt::Key_Escape);
      QCOMPARE(field->text(), QString("01.03.99"));
      QVERIFY(dialog.isVisible());
      QTest::keyClick(field, Qt::Key_Escape);
      QVERIFY(!dialog.isVisible());
    });
    QVERIFY(shown);
  }

  // The viewer opens at the end of a long log, the last entry whole at the bottom.
  // A viewer closed with the program is destroyed while shown: its table still asks for
  // its titles as it hides, and must not reach a log that is gone.
  void AViewerDestroyedWhileShownLeavesQuietly() {
    std::string entries;
    for (int i = 0; i < 3000; ++i)
      entries += Line(1 + i % 28, 2, "0,24");
    ViewerWorld world(entries);
    world.core.state().Meter.LogFileName = world.folder.File("tarivo.LOG");
    auto viewer = std::make_unique<TFrmLog>(world.core.state(), world.core.services(), nullptr);
    viewer->show();
    viewer->GridLog()->viewport()->grab();
    QCOMPARE(viewer->viewer().EntryCount(), size_t{3000});
    viewer.reset();
  }

  void ALongLogOpensWithItsLastEntryWhollyShown() {
    std::string entries;
    for (int i = 0; i < 60; ++i)
      entries += Line(1 + i % 28, 2, "0,24");
    ViewerWorld world(entries);
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      const QRect last = grid->visualRect(grid->model()->index(59, 0));
      QVERIFY2(grid->viewport()->rect().contains(last),
               qPrintable(QString("last row at %1..%2 of %3")
                              .arg(last.top())
                              .arg(last.bottom())
                              .arg(grid->viewport()->height()) +
                          QString(" value %1 max %2 mode %3 row0 %4")
                              .arg(grid->verticalScrollBar()->value())
                              .arg(grid->verticalScrollBar()->maximum())
                              .arg(int(grid->verticalScrollMode()))
                              .arg(grid->rowAt(0))));
      QVERIFY(grid->rowAt(0) > 30);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(shown);
  }

  // The table's context menu offers the comparison of tariffs for the selected entries.
  void TheTariffComparisonFromTheContextMenu() {
    ViewerWorld world(Line(1, 2, "0,24") + Line(2, 3, "0,36") + Line(3, 4, "0,48"));
    QStringList variants;
    QString logged_total;
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      bool chosen = false;
      QTimer poll;
      poll.setInterval(10);
      QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* comparison =
                qobject_cast<TFrmTarifvergleich*>(QApplication::activeModalWidget())) {
          auto* table = Control<QTableWidget>(*comparison, "TblVergleich");
          for (int row = 0; row < table->rowCount(); ++row)
            variants << table->item(row, 0)->text();
          logged_total = table->item(0, 4)->text();
          // A monthly fee for ISDN: the rows with ISDN carry it, the setting keeps it.
          auto* isdn_fee = Control<QLineEdit>(*comparison, "EdtGebuehrIsdn");
          isdn_fee->setText("4,9");
          emit isdn_fee->editingFinished();
          QCOMPARE(isdn_fee->text(), QString("4,90"));
          bool fee_shown = false;
          for (int row = 0; row < table->rowCount(); ++row)
            fee_shown = fee_shown || table->item(row, 3)->text() == "4,90";
          QVERIFY(fee_shown);
          comparison->accept();
        } else if (!chosen) {
          chosen = ChooseFromOpenPopup("Tarifvergleich...");
        }
      });
      poll.start();
      emit grid->customContextMenuRequested(QPoint(10, 10));
      dialog.close();
    });
    QVERIFY(shown);
    QCOMPARE(variants.size(), 7);
    QCOMPARE(variants[0], QString("Wie protokolliert"));
    QCOMPARE(variants[1], QString("Aktuelle Einstellungen"));
    QCOMPARE(variants[2], QString("+CityWeekend"));
    QVERIFY(variants[6].startsWith("Günstigste: "));
    QCOMPARE(logged_total, QString("1,08"));
    QCOMPARE(world.core.state().Settings.GebuehrISDN, std::string("4,90"));
    world.core.settings_store().SaveSettings();
    QVERIFY(world.folder.Read("tarivo.INI").find("GebuehrISDN=4,90") != std::string::npos);
  }

  // A comparison of 230 rulesets: every bar's row keeps the height its label needs, none
  // overlaps the next, and the chart scrolls in the comparison's window.
  void ALongComparisonScrolls() {
    std::vector<AdviceRow> rows(230);
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i].kind = AdviceRow::Kind::Ruleset;
      rows[i].label = "Tarifdatei: Anbieter Nr. " + std::to_string(i);
      rows[i].total = 1.0 + static_cast<double>(i) / 10;
      rows[i].comparable = true;
    }
    QScrollArea window;
    window.setWidgetResizable(true);
    window.resize(400, 300);
    auto* chart = new AdviceChartView;
    window.setWidget(chart);
    chart->SetRows(rows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(chart->height() >= static_cast<int>(rows.size()) * chart->RowHeight());
    QVERIFY(chart->RowHeight() > chart->fontMetrics().height());
    QVERIFY(window.verticalScrollBar()->maximum() > 0);
  }

  // The comparison weighs the rulesets of the folder of the tariff in use at first; the
  // user chooses others in "Tarifdateien...", and the settings keep the choice.
  void TheComparisonWeighsTheChosenRulesets() {
    ViewerWorld world(Line(1, 2, "0,24") + Line(2, 3, "0,36"));
    const auto ruleset = [](const char* text, const char* file) {
      return std::make_shared<const Ruleset>(*ReadRuleset(text, file).ruleset);
    };
    world.core.state().Rulesets.Offered = {
        ruleset("name=Alpha\ncurrency_symbol=DM\ndefault=(0.01,60)\n", "alpha.rst"),
        ruleset("name=Beta\ncurrency_symbol=DM\ndefault=(0.02,60)\n", "beta.rst"),
        ruleset("name=Gamma\ncurrency_symbol=DM\ndefault=(0.03,60)\n", "Ausland/gamma.rst")};
    QStringList first_rows, chosen_rows;
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      bool menu_chosen = false, choosing = false;
      QTimer poll;
      poll.setInterval(10);
      const auto rows_of = [](QTableWidget* table) {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row)
          rows << table->item(row, 0)->text();
        return rows;
      };
      QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The choice itself, not a window holding it: the comparison keeps the closed
        // choice as its child while it charges the entries again.
        if (auto* choice = qobject_cast<TFrmTarifauswahl*>(modal)) {
          for (QTreeWidgetItemIterator it(Control<QTreeWidget>(*choice, "TreeTarife")); *it; ++it) {
            if ((*it)->text(0).startsWith("Gamma"))
              (*it)->setCheckState(0, Qt::Checked);
          }
          Control<QPushButton>(*modal, "BtnOK")->click();
        } else if (auto* comparison = qobject_cast<TFrmTarifvergleich*>(modal)) {
          auto* table = Control<QTableWidget>(*comparison, "TblVergleich");
          if (!choosing) {
            choosing = true;
            first_rows = rows_of(table);
            QTimer::singleShot(0, comparison, [comparison] {
              Control<QPushButton>(*comparison, "BtnTarifdateien")->click();
            });
          } else if (table->rowCount() > first_rows.size()) {
            chosen_rows = rows_of(table);
            comparison->accept();
          }
        } else if (!menu_chosen) {
          menu_chosen = ChooseFromOpenPopup("Tarifvergleich...");
        }
      });
      poll.start();
      emit grid->customContextMenuRequested(QPoint(10, 10));
      dialog.close();
    });
    QVERIFY(shown);
    QVERIFY(first_rows.contains("Tarifdatei: Alpha"));
    QVERIFY(first_rows.contains("Tarifdatei: Beta"));
    QVERIFY(!first_rows.contains("Tarifdatei: Gamma"));
    QVERIFY(chosen_rows.contains("Tarifdatei: Gamma"));
    QVERIFY(chosen_rows.contains("Tarifdatei: Alpha"));
    world.core.settings_store().SaveSettings();
    const std::string ini = world.folder.Read("tarivo.INI");
    QVERIFY(ini.find("Tarifdateien=3\r\n") != std::string::npos);
    QVERIFY(ini.find("=Ausland/gamma.rst\r\n") != std::string::npos);
  }

  // The bytes of a line in two columns after the name, "–" where its line keeps none; the
  // summary sums and averages those of the lines that keep them.
  void TheBytesInTheirColumnsAndFields() {
    ViewerWorld world(
        "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24 {E=250000 S=1000} Arcor\r\n" +
        Line(2, 3, "0,36") +
        "Mi. 03.03.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24 {E=1750000 S=0}\r\n");
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      const auto cell = [grid](int row, int column) {
        return grid->model()->index(row, column).data().toString();
      };
      QCOMPARE(grid->model()->headerData(kLogColumns, Qt::Horizontal).toString(),
               QString("Empfangen:"));
      QCOMPARE(grid->model()->headerData(kLogColumns + 1, Qt::Horizontal).toString(),
               QString("Gesendet:"));
      QCOMPARE(cell(0, kColName), QString("Arcor"));
      QCOMPARE(cell(0, kLogColumns), QString("250,0 kB"));
      QCOMPARE(cell(0, kLogColumns + 1), QString("1,0 kB"));
      QCOMPARE(cell(1, kLogColumns), QString("\u2013"));
      QCOMPARE(cell(2, kLogColumns), QString("1,8 MB"));
      QCOMPARE(Field(dialog, "EdtEmpfangen"), QString("2,0 MB"));
      QCOMPARE(Field(dialog, "EdtGesendet"), QString("1,0 kB"));
      QCOMPARE(Field(dialog, "EdtDEmpfangen"), QString("1,0 MB"));
      QCOMPARE(Field(dialog, "EdtDGesendet"), QString("500 B"));
      SelectByMouse(grid, 1, 1);  // a line without bytes: no sums of them
      QCOMPARE(Field(dialog, "EdtEmpfangen"), QString());
      dialog.close();
    });
    QVERIFY(shown);
  }

  // On 15.03.1999, day 15 of 31: a selection inside March is projected to its end; one
  // that reaches into February is not.
  void TheProjectionOfASelectionInsideTheRunningPeriod() {
    ViewerWorld world(
        "Fr. 26.02.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24\r\n" + Line(1, 3, "0,36") +
        "Mi. 03.03.1999 10:00:00 10:20:00 00:20:00 C V   4   0,48 {E=1500000 S=0}\r\n");
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* grid = Control<QTableView>(dialog, "GridLog");
      QVERIFY(!Control<QLineEdit>(dialog, "EdtHDauer")->isVisible());
      SelectByMouse(grid, 1, 2);
      QVERIFY(Control<QLineEdit>(dialog, "EdtHDauer")->isVisible());
      QCOMPARE(Field(dialog, "EdtHDauer"), QString("01:02:00"));  // 1800 s / 15 * 31
      QCOMPARE(Field(dialog, "EdtHDM"), QString("1,74"));         // 0,84 / 15 * 31 = 1,736
      QCOMPARE(Field(dialog, "EdtHDaten"), QString("3,1 MB"));
      QVERIFY(Control<QLabel>(dialog, "LblHochrechnung")
                  ->toolTip()
                  .startsWith("Hochrechnung bis 31.03.1999 (Tag 15 von 31):"));
      dialog.close();
    });
    QVERIFY(shown);
  }

  // Every column of the printout within the page: two rows with a ruleset of a long file
  // name, a long connection name and their bytes, printed to A4, every word's box inside
  // the page's margins.
  void EveryColumnOfThePrintoutIsWithinThePage() {
    const std::string tail =
        "00:01:00 R R   1   0,23 [beispiel-onlinedienst-nord-lang.rst] "
        "{E=1250000000 S=99000000} Beispiel-Onlinedienst Nord\r\n";
    ViewerWorld world("Mo. 01.03.1999 10:00:00 10:01:00 " + tail +
                      "Mo. 02.03.1999 10:00:00 10:01:00 " + tail);
    QRectF paper;
    QMarginsF margins;
    world.form.SetLogViewerSetup([&](TFrmLog& viewer) {
      viewer.SetPrinterChooser([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(world.pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        paper = printer.pageLayout().fullRect(QPageLayout::Point);
        margins = printer.pageLayout().margins(QPageLayout::Point);
        return true;
      });
    });
    QVERIFY(world.Open([&](QWidget& dialog) {
      Control<QPushButton>(dialog, "BtnDrucken")->click();
      dialog.close();
    }));
    const std::string boxes = world.pdf.toStdString() + ".html";
    QCOMPARE(
        std::system(("pdftotext -bbox '" + world.pdf.toStdString() + "' '" + boxes + "'").c_str()),
        0);
    std::ifstream read(boxes);
    const std::string html((std::istreambuf_iterator<char>(read)),
                           std::istreambuf_iterator<char>());
    int words = 0;
    for (size_t at = html.find("xMax=\""); at != std::string::npos;
         at = html.find("xMax=\"", at + 1)) {
      const double right = std::stod(html.substr(at + 6));
      QVERIFY2(right <= paper.width() - margins.right() + 0.5,
               qPrintable(QString("a word ends at %1 of %2 pt").arg(right).arg(paper.width())));
      ++words;
    }
    QVERIFY(words > 20);
    QVERIFY(html.find("beispiel-onlinedienst-nord-lang.rst") != std::string::npos);
  }

  void PrintingPagesTitlesAndTotals() {
    std::string entries;
    for (int i = 0; i < 200; ++i)
      entries += Line(1 + i % 14, 1, "0,12");
    ViewerWorld world(entries);
    const bool shown = world.Open([&](QWidget& dialog) {
      Control<QPushButton>(dialog, "BtnDrucken")->click();
      dialog.close();
    });
    QVERIFY(shown);
    const std::string text = PdfText(world.pdf);
    QVERIFY2(!text.empty(), "pdftotext read nothing");
    QVERIFY(text.find("Logdatei vom 01.03.99 bis 04.03.99") != std::string::npos);
    QVERIFY(text.find("WT:") != std::string::npos);
    QVERIFY(text.find("Verbindung:") != std::string::npos);
    QVERIFY(text.find("Gesamt (200 Einträge):") != std::string::npos);
    QVERIFY(text.find("33:20:00") != std::string::npos);  // 200 × 10 minutes
    QVERIFY(text.find("24,00") != std::string::npos);
    QVERIFY(text.find("Durchschnitt:") != std::string::npos);
    const size_t page_break = text.find('\f');
    QVERIFY(page_break != std::string::npos && page_break + 1 < text.size());
    QVERIFY(text.find("WT:", page_break) != std::string::npos);  // titles on page two
    QVERIFY(text.find("Arcor", page_break) != std::string::npos);
    QVERIFY(text.find("Seite 1 von ") != std::string::npos);
    QVERIFY(text.find("Seite 2 von ", page_break) != std::string::npos);
  }

  // A DM and an EUR connection: a sum and an average each, each field named by its
  // currency; the ruleset's line shows its connection's name, the ruleset in the tooltip.
  void EachCurrencyHasItsOwnFields() {
    ViewerWorld world(Line(1, 2, "0,24") +
                      "Mo. 02.03.1999 10:00:00 10:01:00 00:01:00 R R   1   0,23 [euro.rst] "
                      "Beispiel-Onlinedienst\r\n");
    world.core.state().Rulesets.Offered = {std::make_shared<const Ruleset>(
        *ReadRuleset("name=Euro\ncurrency_symbol=EUR\ndefault=(0.23,60)\n", "euro.rst").ruleset)};
    const bool shown = world.Open([&](QWidget& dialog) {
      QCOMPARE(Control<QLabel>(dialog, "LblDM")->text(), QString("DM:"));
      QCOMPARE(Field(dialog, "EdtDM"), QString("0,24"));
      // The table's amounts: under "Betrag:", each with its currency, as they differ.
      const QAbstractItemModel* cells = Control<QTableView>(dialog, "GridLog")->model();
      QCOMPARE(cells->headerData(kColAmount, Qt::Horizontal).toString(), QString("Betrag:"));
      QCOMPARE(cells->data(cells->index(0, kColAmount)).toString(), QString("  0,24 DM"));
      QCOMPARE(cells->data(cells->index(1, kColAmount)).toString(), QString("  0,23 EUR"));
      auto* view = Control<QTableView>(dialog, "GridLog");
      QVERIFY(view->columnWidth(kColAmount) >=
              view->fontMetrics().horizontalAdvance(QString("  0,23 EUR")));
      QLabel* euro = nullptr;
      for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == "EUR:" && label->isVisible())
          euro = label;
      }
      QVERIFY(euro);
      // The sum beside its label, the average below the sum.
      auto* grid = qobject_cast<QGridLayout*>(
          Control<QLabel>(dialog, "LblDM")->parentWidget()->findChild<QGridLayout*>("LaySummary"));
      QVERIFY(grid);
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(grid->indexOf(euro), &row, &column, &rows, &columns);
      auto* sum = qobject_cast<QLineEdit*>(grid->itemAtPosition(row, column + 1)->widget());
      auto* average = qobject_cast<QLineEdit*>(grid->itemAtPosition(row + 1, column + 1)->widget());
      QVERIFY(sum && average);
      QCOMPARE(sum->text(), QString("0,23"));
      QCOMPARE(average->text(), QString("0,23"));
      // The window grew by the fields: no label is cut.
      dialog.layout()->activate();
      for (QLabel* label : Control<QWidget>(dialog, "GrpBox")->findChildren<QLabel*>()) {
        if (label->isVisible())
          QVERIFY2(
              label->width() >= label->minimumSizeHint().width(),
              qPrintable(
                  label->text() +
                  QString(" %1 < %2").arg(label->width()).arg(label->minimumSizeHint().width())));
      }
      auto* table = Control<QTableView>(dialog, "GridLog");
      const QModelIndex name = table->model()->index(1, kColName);
      QCOMPARE(name.data().toString(), QString("Beispiel-Onlinediens"));
      QCOMPARE(name.data(Qt::ToolTipRole).toString(), QString("Tarifdatei: euro.rst"));
      // A selection of the DM line alone hides the EUR fields.
      SelectByMouse(table, 0, 0);
      QVERIFY(!euro->isVisible());
      QCOMPARE(Field(dialog, "EdtDM"), QString("0,24"));
      dialog.close();
    });
    QVERIFY(shown);
  }

  // A total far beyond the others does not squash their bars: the scale is the next
  // largest's, and the long bar is cut; every total is drawn whole.
  void TheComparisonChartKeepsSmallBarsReadable() {
    const auto rows = [](std::initializer_list<double> totals) {
      std::vector<AdviceRow> made;
      for (const double total : totals) {
        AdviceRow row;
        row.total = total;
        made.push_back(row);
      }
      return made;
    };
    QCOMPARE(AdviceChartScale(rows({1, 2, 3})), 3.0);
    QCOMPARE(AdviceChartScale(rows({1, 2, 6})), 6.0);
    QCOMPARE(AdviceChartScale(rows({1, 2, 100000})), 3.0);
    QCOMPARE(AdviceChartScale(rows({0, 0})), 0.0);
    AdviceChartView view;
    view.resize(400, 60);
    std::vector<AdviceRow> shown = rows({1, 2, 123456.78});
    shown[0].label = "Wie protokolliert";
    view.SetRows(shown);
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);
    // The bar of 2 ends at two thirds of the room and that of 1 at its half of it.
    const auto bar_length = [&](int row) {
      const int y = row * 20 + 10;
      int start = -1, end = -1;
      for (int x = 0; x < image.width(); ++x) {
        if (QColor(image.pixel(x, y)) == AdviceChartView::BarColour(AdviceRow::Kind::Variant)) {
          start = start < 0 ? x : start;
          end = x;
        }
      }
      return end - start + 1;
    };
    QVERIFY2(bar_length(0) > 20 && std::abs(bar_length(1) - 2 * bar_length(0)) <= 2,
             qPrintable(QString("%1 %2").arg(bar_length(0)).arg(bar_length(1))));
    QVERIFY(bar_length(2) > bar_length(1));
  }

  // Work over 0.2 s shows a busy dialog; its result comes back.
  void LongWorkShowsProgress() {
    std::atomic<bool> seen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "DlgFortschritt" && widget->isVisible())
          seen = true;
      }
    });
    look.start(10);
    QWidget parent;
    const int result = WorkWithProgress(&parent, "Bitte warten", [&] {
      // Done only once the dialog was seen, however slow the machine (10 s at most).
      for (int i = 0; i < 1000 && !seen; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return 42;
    });
    QCOMPARE(result, 42);
    QVERIFY(seen);
  }

  // Two copies into a PDF file: the file holds both, collated or page by page.
  void TwoCopiesToAFileGiveBoth() {
    std::string entries;
    for (int i = 0; i < 200; ++i)
      entries += Line(1 + i % 14, 1, "0,12");
    for (const bool collated : {true, false}) {
      ViewerWorld world(entries);
      world.form.SetLogViewerSetup([&](TFrmLog& viewer) {
        viewer.SetPrinterChooser([&](QPrinter& printer, QWidget*) {
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(world.pdf);
          printer.setCopyCount(2);
          printer.setCollateCopies(collated);
          return true;
        });
      });
      QVERIFY(world.Open([&](QWidget& dialog) {
        Control<QPushButton>(dialog, "BtnDrucken")->click();
        dialog.close();
      }));
      const std::string text = PdfText(world.pdf);
      std::vector<std::string> pages;
      for (size_t at = text.find("Seite "); at != std::string::npos;
           at = text.find("Seite ", at + 1))
        pages.push_back(text.substr(at, text.find_first_of("\r\n", at) - at));
      // Four pages a copy.
      std::vector<std::string> expected;
      for (int i = 0; i < 8; ++i) {
        const int page = collated ? i % 4 + 1 : i / 2 + 1;
        expected.push_back("Seite " + std::to_string(page) + " von 4");
      }
      QCOMPARE(pages, expected);
    }
  }

  void ANewLogFileFromTheMenu() {
    ViewerWorld world(Line(1, 2, "0,24"));
    world.form.SetNewFileSetup([](TFrmNewFile& dialog) {
      QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::keyClicks(dialog.EdtName(), "Mai 99.txt");
        QCOMPARE(dialog.Name(), QString("Mai99txt"));
        dialog.accept();
      });
    });
    QAction* item = testing::MenuAction(world.form.popupMenu(), "Neue Logdatei &erstellen...");
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QCOMPARE(world.core.state().Meter.LogFileName, world.folder.File("Mai99txt.LOG"));
    QCOMPARE(world.folder.Read("Mai99txt.LOG"), std::string(kLogHeaderLine) + "\r\n");
  }
};

}  // namespace
}  // namespace tarivo

QTEST_MAIN(tarivo::TFrmLogTest)
#include "tfrm_log_test.moc"
