// The options dialog as a user opens it from the main window's pop-up menu, under a real X
// server.
#include "ui/settings/tfrm_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "base/cp1252.h"
#include "settings/scramble_password.h"
#include "support/form_driving.h"
#include "support/form_world.h"
#include "support/meter_world.h"

namespace tarivo {
namespace {

using testing::At;
using testing::Control;
using testing::TypeAndLeave;

void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// The world of the program with its settings saved once, and the dialog's file choices
// answered by the test.
struct OptionsFormWorld : testing::FormWorld {
  OptionsFormWorld() : FormWorld(At(1999, 3, 15, 14, 5, 33)) {
    core.settings_store().SaveSettings();
    form.optionsDialog()->SetFileChooser(
        [this](QWidget*, const QString& title, const QString&, const QString&) {
          asked.push_back(title);
          return chosen;
        });
    form.show();
  }
  std::string Ini() const { return folder.Read("tarivo.INI"); }
  // Opens "Optionen" from the menu and runs `edit` on the dialog; true when it was shown.
  bool Open(const std::function<void(QWidget&)>& edit) {
    return testing::OpenFromMenu(form.popupMenu(), "&Optionen...", edit);
  }

  QString chosen;
  QStringList asked;
};

class TFrmOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void ValuesOfEveryPageReachTheFileAndTheRunningProgram() {
    OptionsFormWorld world;
    world.chosen = "/klang/ende.wav";
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* pages = Control<QTabWidget>(dialog, "PageControl1");
      QCOMPARE(pages->currentIndex(), 0);  // "&Info" at the first showing
      pages->setCurrentIndex(2);
      Choose(Control<QComboBox>(dialog, "CbxSound1"), 2);
      QVERIFY(Control<QPushButton>(dialog, "BtnSound")->isEnabled());
      Control<QPushButton>(dialog, "BtnSound")->click();
      QCOMPARE(Control<QLineEdit>(dialog, "EdtSound")->text(), QString("/klang/ende.wav"));
      TypeAndLeave(dialog, "EdtWarnZeit", "40");
      pages->setCurrentIndex(1);
      TypeAndLeave(dialog, "EdtCPEinheiten", "500");
      pages->setCurrentIndex(3);
      Choose(Control<QComboBox>(dialog, "CbxConnections"), 1);  // Arcor
      TypeAndLeave(dialog, "EdtUserId", "anna");
      TypeAndLeave(dialog, "EdtPassword", "geheim");
      TypeAndLeave(dialog, "EdtVorlaufZeit", "20");
      world.chosen = "/usr/bin/xterm";
      Control<QPushButton>(dialog, "BtnAdd")->click();
      QCOMPARE(Control<QListWidget>(dialog, "LbxPrograms")->count(), 1);
      QVERIFY(Control<QLineEdit>(dialog, "EdtParameter")->isEnabled());
      // Started once connected, minimized, closed at the hang-up, with a parameter.
      for (const char* control : {"RadConnected", "RadWindowMin", "ChkCloseApps"})
        QTest::mouseClick(Control<QAbstractButton>(dialog, control), Qt::LeftButton);
      TypeAndLeave(dialog, "EdtParameter", "-e top");
      // The budget: a limit typed short is kept whole, the hang-up and its signal chosen.
      pages->setCurrentIndex(4);
      TypeAndLeave(dialog, "EdtBudgetMonatBetrag", "30");
      QCOMPARE(Control<QLineEdit>(dialog, "EdtBudgetMonatBetrag")->text(), QString("30,00"));
      TypeAndLeave(dialog, "EdtBudgetTagZeit", "2:30");
      QTest::mouseClick(Control<QAbstractButton>(dialog, "ChkBudgetAuflegen"), Qt::LeftButton);
      Choose(Control<QComboBox>(dialog, "CbxSound6"), 0);
      QTest::mouseClick(Control<QPushButton>(dialog, "BtnOK"), Qt::LeftButton);
    });
    QVERIFY(shown);
    QCOMPARE(world.asked, (QStringList{"Sounddatei auswählen", "Programm wählen"}));
    const std::string ini = world.Ini();
    // The password is the keyring's; the file keeps it in no form.
    QCOMPARE(world.secrets.secrets["Arcor"], std::string("geheim"));
    QVERIFY(ini.find("geheim") == std::string::npos);
    QVERIFY(ini.find(Utf8ToCp1252(ScramblePassword("geheim"))) == std::string::npos);
    for (const char* line : {"Signal=2\r\n", "Sound=/klang/ende.wav\r\n", "WarnZeit=40\r\n",
                             "Einheiten=500\r\n", "[Arcor]\r\n0=anna\r\n1=\r\n2=0\r\n3=20\r\n",
                             "5=/usr/bin/xterm\r\n6=1\r\n7=1\r\n8=1\r\n9=-e top\r\n",
                             "[Budget]\r\nMonatBetrag=30,00\r\nMonatZeit=\r\nMonatDaten=\r\n"
                             "TagBetrag=\r\nTagZeit=2:30\r\nTagDaten=\r\nWarnung=80\r\n"
                             "Auflegen=1\r\nSignal=0\r\n"}) {
      QVERIFY2(ini.find(line) != std::string::npos, line);
    }

    // The countdown of a line dialed now turns red 40 seconds before the unit's end.
    world.network.StartDialing(7, "Arcor");
    world.network.Connection(7).connected = true;
    world.network.Connection(7).error = 0;
    QLabel* countdown = world.form.label("LblCountDown");
    QString before_red;
    for (int tick = 0; tick < 200 && !world.core.state().Meter.Running; ++tick)
      world.Tick();
    QVERIFY(world.core.state().Meter.Running);
    for (int tick = 0; tick < 200; ++tick) {
      before_red = countdown->text();
      world.Tick();
      if (world.core.state().Display.LblCountDown.Color == TextColor::Red)
        break;
    }
    QCOMPARE(world.core.state().Display.LblCountDown.Color, TextColor::Red);
    const auto seconds = [](const QString& text) {
      return text.section(':', 0, 0).toInt() * 60 + text.section(':', 1, 1).toInt();
    };
    QVERIFY(seconds(before_red) > 40);
    QVERIFY(seconds(countdown->text()) <= 40);
  }

  void CancelLeavesTheFileAsItWas() {
    OptionsFormWorld world;
    const std::string before = world.Ini();
    const bool shown = world.Open([&](QWidget& dialog) {
      Control<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(1);
      TypeAndLeave(dialog, "EdtCPEinheiten", "123");
      Control<QCheckBox>(dialog, "ChkAusblenden")->click();
      QVERIFY(!world.form.startButton()->isVisible());  // the layout follows at once
      QCOMPARE(world.core.state().Settings.Einheiten, std::string("123"));
      QTest::mouseClick(Control<QPushButton>(dialog, "BtnCancel"), Qt::LeftButton);
    });
    QVERIFY(shown);
    QCOMPARE(world.Ini(), before);
    QCOMPARE(world.core.state().Settings.Einheiten, std::string("400"));
    QVERIFY(world.form.startButton()->isVisible());
    // The next showing opens on the page that was in front.
    world.Open([&](QWidget& dialog) {
      QCOMPARE(Control<QTabWidget>(dialog, "PageControl1")->currentIndex(), 1);
      dialog.close();
    });
  }

  // Every page's tab is in sight at the dialog's size, none behind the tab row's arrows,
  // and the budget's amounts name the currency of the tariff in use.
  void EveryTabIsInSightAndTheBudgetNamesItsCurrency() {
    OptionsFormWorld world;
    const bool shown = world.Open([&](QWidget& dialog) {
      auto* tabs = Control<QTabWidget>(dialog, "PageControl1");
      QTabBar* bar = tabs->tabBar();
      for (int tab = 0; tab < bar->count(); ++tab) {
        QVERIFY2(bar->rect().contains(bar->tabRect(tab)), qPrintable(bar->tabText(tab)));
        QVERIFY2(tabs->rect().contains(bar->geometry()), qPrintable(bar->tabText(tab)));
      }
      QVERIFY(dialog.rect().contains(Control<QPushButton>(dialog, "BtnCancel")->geometry()));
      QCOMPARE(Control<QLabel>(dialog, "LblBudgetMonatBetrag")->text(), QString("Betrag (DM):"));
      QCOMPARE(Control<QLabel>(dialog, "LblBudgetTagBetrag")->text(), QString("Betrag (DM):"));
      dialog.close();
    });
    QVERIFY(shown);
  }

  // A click on the web address opens it; without a browser that is said, in German.
  void ALinkWithoutABrowserIsSaid() {
    OptionsFormWorld world;
    const bool shown = world.Open([&](QWidget& dialog) {
      Control<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(0);
      auto* www = Control<QLineEdit>(dialog, "EdtWWW");
      world.dialogs.Clear();
      QTest::mouseClick(www, Qt::LeftButton);
      QCOMPARE(world.shell.opened.size(), size_t(1));
      QVERIFY(world.dialogs.messages().empty());
      world.shell.opens = false;
      QTest::mouseClick(www, Qt::LeftButton);
      QCOMPARE(world.dialogs.messages().size(), size_t(1));
      QVERIFY(world.dialogs.messages()[0].text.find(
                  "ließ sich nicht öffnen: es ist kein Browser") != std::string::npos);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(shown);
  }

  void AValueOutOfRangeKeepsTheDialogAndTheFocus() {
    OptionsFormWorld world;
    const bool shown = world.Open([&](QWidget& dialog) {
      Control<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(1);
      TypeAndLeave(dialog, "EdtCPTag", "32");
      QCOMPARE(world.dialogs.messages().size(), size_t(1));
      QCOMPARE(world.dialogs.messages()[0].text,
               std::string("Wert muß zwischen\r\n1 und 31 liegen!"));
      QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(Control<QLineEdit>(dialog, "EdtCPTag")));
      // Enter in the field tries OK: the value is checked again and the dialog stays.
      QTest::keyClick(Control<QLineEdit>(dialog, "EdtCPTag"), Qt::Key_Return);
      QVERIFY(dialog.isVisible());
      QCOMPARE(world.dialogs.messages().size(), size_t(2));
      // Escape still cancels.
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(shown);
    QCOMPARE(world.core.state().Settings.StartTag, std::string("1"));
  }
};

}  // namespace
}  // namespace tarivo

QTEST_MAIN(tarivo::TFrmOptionsTest)
#include "tfrm_options_test.moc"
