// The main window drawn from the core, offscreen.
#include "ui/meter/tfrm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <functional>

#include "log/log_entry.h"
#include "meter/window_commands.h"
#include "meter/zone_selection.h"
#include "platform/headless/memory_file_system.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/process_launcher.h"
#include "platform/window_manager.h"
#include "program/core.h"
#include "program/startup.h"
#include "support/bounded_modal.h"
#include "support/form_driving.h"
#include "support/form_world.h"
#include "support/temp_folder.h"
#include "ui/meter/tfrm_datenmenge.h"
#include "ui/meter/throughput_chart_view.h"
#include "ui/qt_dialogs.h"

namespace tarivo {
namespace {

using testing::FormWorld;

// Separators and hidden items are skipped, so an index into the result counts only what the user
// sees. The captions keep their "&", and callers must spell it out when they compare.
QStringList ActionTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action->isVisible())
      texts << action->text();
  }
  return texts;
}

// Remembers what the window asked of the taskbar last.
struct TaskbarRecorder : WindowManager {
  // Keeps only the latest request, overwriting the one before. shown stays empty until the first
  // call, so comparing it with a filled optional fails when the window never asked at all, rather
  // than passing on a default of false.
  void ShowInTaskbar(WindowHandle asked_for, bool asked) override {
    window = asked_for;
    shown = asked;
  }
  // The remaining overrides only complete the interface: no window is ever found, and minimizing
  // or maximizing does nothing.
  std::optional<WindowHandle> TopLevelWindowOf(int64_t) override { return std::nullopt; }
  void Minimize(WindowHandle) override {}
  void Maximize(WindowHandle) override {}
  WindowHandle window = 0;
  std::optional<bool> shown;
};

// Looks the item up by caption on each call and keeps no QAction, so it can be polled while the
// menu is being refreshed. A missing item gives false just like an unchecked one, so only a true
// result proves anything.
bool RadioChecked(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text)
      return action->isChecked();
  }
  return false;
}

// The items of the menu and its submenus that are shown but cannot be chosen, each as
// its path of captions ("Verbinden/Internet").
QStringList DisabledItems(QMenu* menu, const QString& path = {}) {
  QStringList disabled;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible())
      continue;
    const QString item = path + action->text();
    // A disabled submenu is listed once under its own caption and not entered. Only enabled
    // submenus are searched, which is why a locked "Verbinden" appears alone and not with its
    // entries.
    if (!action->isEnabled())
      disabled << item;
    else if (action->menu())
      disabled << DisabledItems(action->menu(), item + "/");
  }
  return disabled;
}

// How many items the menu and its submenus show.
int ShownItems(QMenu* menu) {
  int shown = 0;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible())
      continue;
    // An item that opens a submenu counts itself and then its contents. Disabled submenus are
    // entered too, unlike in DisabledItems, so the number does not depend on what can be chosen.
    ++shown;
    if (action->menu())
      shown += ShownItems(action->menu());
  }
  return shown;
}

class TFrmMainTest : public QObject {
  Q_OBJECT

 private slots:
  void LabelsSitWhereTheWindowPutsThem() {
    FormWorld world;
    QCOMPARE(world.form.size(), QSize(202, 51));
    QCOMPARE(world.form.label("LblBetrag")->geometry(), QRect(35, 8, 51, 24));
    QCOMPARE(world.form.label("LblCountDown")->geometry(), QRect(164, 27, 31, 18));
    QCOMPARE(world.form.label("LblZeit")->font().pixelSize(), 16);
    QCOMPARE(world.form.label("LblBetrag")->font().pixelSize(), 20);
    QVERIFY(world.form.label("LblBetrag")->font().bold());
    QCOMPARE(world.form.label("LblZeit")->toolTip(), QString("Onlinezeit"));
    QCOMPARE(world.form.label("LblTarivo")->text(), QString("Tarivo Pro"));
    QVERIFY(world.form.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(world.form.windowFlags() & Qt::WindowStaysOnTopHint);
  }

  void TheStartButtonMetersAndTheLabelsFollowTheCore() {
    FormWorld world;
    QTest::mouseClick(world.form.startButton(), Qt::LeftButton);
    QVERIFY(world.core.state().Meter.Running);
    QCOMPARE(world.form.label("LblEinheiten")->text(), QString("1"));
    QCOMPARE(world.form.label("LblBetrag")->text(), QString("0,12"));
    // After 92 ticks the label reads 90 seconds, so ticks and displayed seconds are not
    // interchangeable. The run is long enough to enter the second unit: two units of 0,12 give the
    // 0,24 in the tray tooltip.
    for (int i = 0; i < 92; ++i)
      world.Tick();
    QCOMPARE(world.form.label("LblZeit")->text(), QString("00:01:30"));
    QCOMPARE(world.form.label("LblEinheiten")->text(), QString("2"));
    QCOMPARE(world.form.trayIcon()->toolTip(), QString("0,24 DM / 00:01:30"));
    QCOMPARE(world.form.startButton()->toolTip(), QString("manuell Stoppen"));
    // The same button stops a running meter, and the tray tooltip then falls back from the figures
    // to the plain program name.
    QTest::mouseClick(world.form.startButton(), Qt::LeftButton);
    QVERIFY(!world.core.state().Meter.Running);
    QCOMPARE(world.form.trayIcon()->toolTip(), QString("Tarivo Pro"));
  }

  void TheCountdownTurnsRed() {
    FormWorld world;
    // The red countdown is on the screen when the unit-end signal sounds.
    QColor at_the_signal;
    // Samples the label's colour from within the sound request. Checking only after the ticks
    // would not tell whether the label turned red before the signal or after it.
    world.sound.on_request = [&] {
      at_the_signal = world.form.label("LblCountDown")->palette().color(QPalette::WindowText);
    };
    QTest::mouseClick(world.form.startButton(), Qt::LeftButton);
    for (int i = 0; i < 76; ++i)
      world.Tick();
    QCOMPARE(world.form.label("LblCountDown")->text(), QString("0:15"));
    QCOMPARE(world.form.label("LblCountDown")->palette().color(QPalette::WindowText),
             QColor(Qt::red));
    // A default QColor is invalid and differs from red, so this also fails when no sound was
    // requested.
    QCOMPARE(at_the_signal, QColor(Qt::red));
  }

  // A tray tooltip open while the meter runs shows the figures of the moment.
  void AnOpenTrayTooltipFollowsTheMeter() {
    FormWorld world;
    QTest::mouseClick(world.form.startButton(), Qt::LeftButton);
    world.Tick();
    // As the tray shows it when the pointer rests on the icon.
    QToolTip::showText(QPoint(100, 100), world.form.trayIcon()->toolTip());
    // The tooltip may appear only after the event loop has run, so its visibility is polled and
    // not read at once.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    const QString first = QToolTip::text();
    for (int i = 0; i < 3; ++i)
      world.Tick();
    // Makes sure the figures really changed. Otherwise the next comparison would hold even for an
    // open tooltip that is never updated.
    QVERIFY(world.form.trayIcon()->toolTip() != first);
    QCOMPARE(QToolTip::text(), world.form.trayIcon()->toolTip());
    // QToolTip is shared by the whole application; left open, it would still be showing in the
    // tests that follow.
    QToolTip::hideText();
  }

  // 01802 numbers show "ewig" for the countdown: the word fits the field, the digits keep
  // their size.
  void ACountdownWordFitsItsField() {
    FormWorld world;
    QLabel* countdown = world.form.label("LblCountDown");
    for (const char* caption : {"ewig", "0:15"}) {
      // Puts the caption straight into the core's display state and redraws without a tick, so
      // that the text under test is exactly the one drawn.
      world.core.state().Display.LblCountDown.Caption = caption;
      world.form.Refresh();
      QVERIFY(QFontMetrics(countdown->font()).horizontalAdvance(caption) <= countdown->width());
    }
    // The digits come last in the loop, so this reads the font used for "0:15". A size reduced for
    // "ewig" and never restored would show up here.
    QCOMPARE(countdown->font().pixelSize(), 16);
  }

  void WithoutATrayAMinimizedWindowIsRestored() {
    FormWorld world;
    world.core.state().Window.TrayAvailable = false;
    world.form.show();
    world.form.setWindowState(Qt::WindowMinimized);
    // The window is brought back by the tick, not by the state change itself.
    world.Tick();
    QVERIFY(!(world.form.windowState() & Qt::WindowMinimized));
    QVERIFY(world.form.isVisible());
  }

  // The window has a taskbar entry exactly while there is no tray to find it in.
  void TheTrayIconFollowsTheTray() {
    FormWorld world;
    TaskbarRecorder taskbar;
    // Installed before the window is first shown, so that the request for that state is recorded
    // as well.
    world.form.SetWindowManager(&taskbar);
    world.form.show();
    world.Tick();
    QVERIFY(world.form.trayIcon()->isVisible());
    QCOMPARE(taskbar.shown, std::optional<bool>(false));
    // Changes only the core's state. The icon and the taskbar entry follow at the next tick, so
    // each switch needs one before it is checked.
    TrayAvailabilityChanged(world.core.state().Window, world.core.state().Menu, false);
    world.Tick();
    QVERIFY(!world.form.trayIcon()->isVisible());
    QCOMPARE(taskbar.shown, std::optional<bool>(true));
    TrayAvailabilityChanged(world.core.state().Window, world.core.state().Menu, true);
    world.Tick();
    QVERIFY(world.form.trayIcon()->isVisible());
    QCOMPARE(taskbar.shown, std::optional<bool>(false));
    QCOMPARE(taskbar.window, static_cast<WindowHandle>(world.form.winId()));
  }

  // The menu is whole before it opens (a D-Bus tray reads it so), and every caption has
  // one mnemonic at most.
  void ThePopupMenuShowsTheCoresModel() {
    FormWorld world;
    QMenu* menu = world.form.popupMenu();
    QTRY_COMPARE_WITH_TIMEOUT(ActionTexts(menu).value(0), QString("Verbinden"), 5000);
    const QStringList top = ActionTexts(menu);
    QCOMPARE(top.first(), QString("Verbinden"));
    QVERIFY(top.contains("Manuell &Starten"));
    QVERIFY(top.contains("&City Call"));
    QVERIFY(top.contains("Ser&vicenummern"));
    QVERIFY(top.contains("&Beenden"));
    QCOMPARE(top.indexOf("&Tarifübersicht..."), 2);
    QCOMPARE(top.indexOf("&Optionen..."), top.indexOf("&Hilfe") - 2);
    QCOMPARE(top.indexOf("B&udget..."), top.indexOf("&Hilfe") - 1);
    QVERIFY(!top.contains("&Automatisch Auflegen"));
    QAction* city = nullptr;
    QAction* regio = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == "&City Call")
        city = action;
      if (action->text() == "Regio Call")
        regio = action;
    }
    QVERIFY(city && city->isChecked());
    regio->trigger();
    QCOMPARE(MarkedZone(world.core.state().Menu), Zone::Region50);
    // The change reaches the menu without its opening.
    QTRY_VERIFY_WITH_TIMEOUT(RadioChecked(menu, "Regio Call"), 5000);
    QCOMPARE(ActionTexts(menu->actions().first()->menu()), (QStringList{"Internet", "Arcor"}));
  }

  // Which items can be chosen follows the meter and the line: nothing is enabled that the
  // state forbids, nothing disabled that it allows.
  void EveryItemIsEnabledAsTheStateSays() {
    // disabled is compared as a list, so its entries must stand in menu order, with captions
    // exactly as shown.
    struct Case {
      const char* state;
      std::function<void(FormWorld&)> reach;
      QStringList disabled;
    };
    // The two metered cases differ in their first entry: metering by hand locks "Verbinden" but
    // leaves the start item usable to stop again, while a metered connection locks the start item
    // and leaves "Verbinden" open. The log file, zone and special tariff items are locked in both.
    const Case cases[] = {
        {"stopped", [](FormWorld&) {}, {}},
        {"metered by hand",
         [](FormWorld& world) { QTest::mouseClick(world.form.startButton(), Qt::LeftButton); },
         {"Verbinden", "Logdatei&verwaltung", "&City Call", "Regio Call", "German Call",
          "Ser&vicenummern", "Son&dertarife"}},
        {"a connection metered",
         [](FormWorld& world) {
           // Automatic metering and an active connection must both be in place before the ticks,
           // as it is the ticks that start the meter here.
           world.core.state().Settings.Automatik = true;
           world.network.connections.push_back({7, "Internet", true, 0});
           world.Tick();
           world.Tick();
         },
         {"Manuell &Starten", "Logdatei&verwaltung", "&City Call", "Regio Call", "German Call",
          "Ser&vicenummern", "Son&dertarife"}},
    };
    for (const Case& c : cases) {
      FormWorld world;
      c.reach(world);
      QMenu* menu = world.form.popupMenu();
      emit menu->aboutToShow();
      QCoreApplication::processEvents();
      // Guards the comparison below: an empty menu has no disabled items either and would pass as
      // "stopped".
      QVERIFY2(ShownItems(menu) > 25, c.state);
      QVERIFY2(DisabledItems(menu) == c.disabled, c.state);
    }
  }

  // "Datenmenge..." opens a window beside the meter that follows the connection's bytes at
  // every tick; without counters of the line it shows none.
  void TheDataWindowFollowsTheConnection() {
    FormWorld world;
    world.core.state().Settings.Automatik = true;
    world.network.connections.push_back({7, "Internet", true, 0});
    // The counters already stand at 1000 when metering begins. That start value is subtracted,
    // which is why the window first shows 0 B.
    world.network.traffic[7] = {1000, 1000};
    world.Tick();
    world.Tick();
    QVERIFY(world.core.state().Meter.Running);
    QMenu* menu = world.form.popupMenu();
    emit menu->aboutToShow();
    QAction* item = testing::MenuAction(menu, "Daten&menge...");
    QVERIFY(item);
    item->trigger();
    TFrmDatenmenge* data = world.form.dataWindow();
    QVERIFY(data->isVisible());
    const auto text = [data](const char* label) {
      return testing::Control<QLabel>(*data, label)->text();
    };
    QCOMPARE(text("LblEmpfangen"), QString("0 B"));
    // Received is 251000 - 1000 = 250000 bytes, sent is 6000 - 1000 = 5000, together 255000. A kB
    // is 1000 bytes here, giving 250,0, 5,0 and 255,0.
    world.network.traffic[7] = {251'000, 6000};
    world.Tick();
    QCOMPARE(text("LblEmpfangen"), QString("250,0 kB"));
    QCOMPARE(text("LblGesendet"), QString("5,0 kB"));
    QCOMPARE(text("LblGesamt"), QString("255,0 kB"));
    QVERIFY(text("LblAktuell").endsWith(" kB/s"));
    // Only one tick has moved any bytes so far, so the highest rate is still the current one.
    QCOMPARE(text("LblHoechst"), text("LblAktuell"));
    auto* chart = data->findChild<ThroughputChartView*>("PBoxVerlauf");
    QVERIFY(chart);
    QVERIFY(chart->Scale() > 250'000);
    // A meter started by hand has no line to count: nothing is shown as 0.
    world.network.connections.clear();
    // Lets the core notice that the line is gone and end its metering first. Without this tick the
    // click below would meet a meter that is still running.
    world.Tick();
    QTest::mouseClick(world.form.startButton(), Qt::LeftButton);
    world.Tick();
    QCOMPARE(text("LblGesamt"), QString("\u2013"));
    data->close();
  }

  // A log file another program wrote after the start (tarivo-cli rate --log) is offered
  // the next time the menu opens.
  void ALogFileWrittenMeanwhileIsOfferedWhenTheMenuOpens() {
    FormWorld world;
    QMenu* menu = world.form.popupMenu();
    QVERIFY(!testing::MenuAction(menu, "Nachher"));
    // The header line alone, without any entries, is enough for the file to be offered.
    world.folder.Write("Nachher.LOG", std::string(kLogHeaderLine) + "\r\n");
    QAction* later = testing::MenuAction(menu, "Nachher");
    QVERIFY(later);
    // Being offered does not make the new file the selected log.
    QVERIFY(!later->isChecked());
  }

  // Each item of the help submenu opens its own file.
  void TheHelpItemsOpenTheirOwnFiles() {
    FormWorld world;
    world.folder.Write("TARIVO.TXT", "Anleitung");
    world.folder.Write("FAQ.TXT", "Fragen");
    QMenu* menu = world.form.popupMenu();
    for (const auto& [item, file] :
         {std::pair{"&Anleitung...", "TARIVO.TXT"}, std::pair{"&FAQ...", "FAQ.TXT"}}) {
      QAction* action = testing::MenuAction(menu, item);
      QVERIFY2(action, item);
      action->trigger();
      // The launcher's record holds the kind of opening and the full path. Looking at the last
      // record ties each file to the item just triggered.
      QCOMPARE(world.shell.opened.back(), "text " + world.folder.File(file));
    }
  }

  // A long phonebook comes in submenus of forty entries, each named by its first and last.
  void ALongPhonebookComesInSubmenus() {
    FormWorld world;
    QMenu* menu = world.form.popupMenu();
    // Waits for the first filling to finish before the entries are replaced, so that it cannot get
    // mixed up with the menus built below.
    QTRY_COMPARE_WITH_TIMEOUT(ActionTexts(menu).value(0), QString("Verbinden"), 5000);
    std::vector<MenuItemState>& entries = world.core.state().Menu.DialEntryItems;
    entries.clear();
    for (int i = 0; i < 100; ++i)
      entries.emplace_back("Anbieter " + std::to_string(i));
    emit menu->aboutToShow();
    // 100 entries split into 40, 40 and 20, so the last submenu is shorter and its caption ends at
    // entry 99.
    QCOMPARE(ActionTexts(menu->actions().first()->menu()),
             (QStringList{"Anbieter 0 – Anbieter 39", "Anbieter 40 – Anbieter 79",
                          "Anbieter 80 – Anbieter 99"}));
    QMenu* last = menu->actions().first()->menu()->actions().last()->menu();
    QVERIFY(last);
    QVERIFY2(last->isEmpty(), "made when first shown");
    // A submenu gets its items only when it is about to be shown, so the signal has to be sent to
    // it as well as to the main menu.
    emit last->aboutToShow();
    QCOMPARE(last->actions().size(), 20);
    QCOMPARE(last->actions().first()->text(), QString("Anbieter 80"));

    // Beyond forty times forty, submenus of submenus.
    for (int i = 100; i < 2000; ++i)
      entries.emplace_back("Anbieter " + std::to_string(i));
    emit menu->aboutToShow();
    // Fetched again after the rebuild; pointers into the earlier submenus, such as last, should
    // not be used from here on.
    QMenu* dial = menu->actions().first()->menu();
    // 2000 entries would need 50 submenus of forty, more than one level holds. The upper level
    // therefore takes 40 * 40 = 1600 entries each, leaving 400 for the second, which become 10
    // submenus of forty.
    QCOMPARE(ActionTexts(dial),
             (QStringList{"Anbieter 0 – Anbieter 1599", "Anbieter 1600 – Anbieter 1999"}));
    QMenu* second = dial->actions().last()->menu();
    emit second->aboutToShow();
    QCOMPARE(second->actions().size(), 10);
    QCOMPARE(second->actions().first()->text(), QString("Anbieter 1600 – Anbieter 1639"));
  }

  void DoubleClicksSwitchTheLetterAndTheButton() {
    FormWorld world;
    world.form.show();
    QTest::mouseDClick(world.form.label("LblTarif"), Qt::LeftButton);
    QVERIFY(world.core.state().Display.LblZone.Visible);
    // isVisibleTo asks whether the label itself is hidden within the form, whatever the state of
    // the form on the screen.
    QVERIFY(!world.form.label("LblTarif")->isVisibleTo(&world.form));
    QTest::mouseDClick(world.form.label("LblBetrag"), Qt::LeftButton);
    QVERIFY(world.core.state().Settings.Ausblenden);
    // Hiding the button takes 29 pixels off the width, 202 - 29 = 173, and moves LblBetrag left by
    // the same amount, from 35 to 6. The second double click must restore both exactly.
    QCOMPARE(world.form.width(), 173);
    QCOMPARE(world.form.label("LblBetrag")->x(), 35 - 29);
    QCOMPARE(world.form.label("LblTarivo")->x(), 4);
    QTest::mouseDClick(world.form.label("LblBetrag"), Qt::LeftButton);
    QCOMPARE(world.form.width(), 202);
    QCOMPARE(world.form.label("LblBetrag")->x(), 35);
  }

  void DraggingMovesTheWindow() {
    FormWorld world;
    world.form.show();
    const QPoint start = world.form.pos();
    QLabel* label = world.form.label("LblBetrag");
    // Global positions as the pointer moves; the window moves under it.
    const QPointF origin = label->mapToGlobal(QPointF(0, 0));
    // Global positions are built on the label's origin from before the drag. Mapping them anew for
    // each event would add the window's own movement to the pointer's. A move names no button of
    // its own but reports the left one as held.
    const auto send = [label, origin](QEvent::Type type, QPointF at, Qt::MouseButton button) {
      QMouseEvent event(type, at, origin + at, button,
                        type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, {});
      QApplication::sendEvent(label, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(30, 15), Qt::NoButton);
    send(QEvent::MouseButtonRelease, QPointF(30, 15), Qt::LeftButton);
    // The pointer goes from (10, 10) to (30, 15), so the window must move by the difference, (20,
    // 5), and not by the pointer's full offset.
    QCOMPARE(world.form.pos(), start + QPoint(20, 5));
    // The core's record of the position has to follow the drag too, not just the window on the
    // screen.
    QCOMPARE(world.core.state().Window.Left, start.x() + 20);
  }

  void HidingInTheTrayAndBack() {
    FormWorld world;
    world.form.show();
    // Raises the icon's signal directly, so no real tray is needed. The same double click hides a
    // visible window and shows a hidden one.
    world.form.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(!world.form.isVisible());
    QVERIFY(world.core.state().Window.WindowHidden);
    world.form.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(world.form.isVisible());
  }

  // A dialog that a tick opens (the redial countdown after a busy line) holds the tick up no
  // longer: the next ticks come while it is open, and a connection made meanwhile is metered.
  void TicksGoOnWhileADialogOfATickIsOpen() {
    FormWorld world;
    world.core.state().Settings.WahlWdh = true;
    world.core.state().Settings.Automatik = true;
    world.network.connections = {{1, "Internet", false, kErrorLineBusy}};
    world.dialogs.redial_answers = {false};
    world.dialogs.redial_ticks = 1;
    bool metered_while_open = false;
    world.dialogs.while_redial_open = [&] {
      world.network.connections = {{2, "Internet", true, 0}};
      QElapsedTimer waited;
      waited.start();
      while (!world.core.state().Meter.Running && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      metered_while_open = world.core.state().Meter.Running;
    };
    world.form.StartMeterTimer(CommandLine());
    QTRY_VERIFY_WITH_TIMEOUT(!world.dialogs.redial_texts.empty(), 10000);
    QVERIFY(metered_while_open);
  }

  // Shift+F10 opens the menu as the Menu key does; Space on the start button starts nothing
  // by surprise, Enter starts the meter as a click does.
  void TheKeysOfTheMeter() {
    FormWorld world;
    world.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.form));
    auto* button = world.form.findChild<QToolButton*>("BtnStartStop");
    QVERIFY(button);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(!world.core.state().Meter.Running);
    QTest::keyClick(button, Qt::Key_Return);
    QVERIFY(world.core.state().Meter.Running);
    QTest::keyClick(&world.form, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(world.form.popupMenu()->isVisible());
    world.form.popupMenu()->close();
  }

  // The data window opens beside the meter, not over its figures.
  void TheDataWindowOpensBesideTheMeter() {
    FormWorld world;
    world.form.move(100, 100);
    world.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.form));
    QAction* item = testing::MenuAction(world.form.popupMenu(), "Daten&menge...");
    QVERIFY(item);
    item->trigger();
    QWidget* data = world.form.dataWindow();
    QTRY_VERIFY(data->isVisible());
    QVERIFY(!data->frameGeometry().intersects(world.form.frameGeometry()));
    QVERIFY(world.form.screen()->availableGeometry().contains(data->frameGeometry()));
    data->close();
  }

  // A message holds nobody up: the call returns with the box open, so the tick goes on, and
  // a second message waits until the first is closed.
  void MessagesAreShownWithoutWaitingOneAtATime() {
    FormWorld world;
    world.form.move(300, 200);
    world.form.show();
    world.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&world.form));
    QtDialogs dialogs;
    dialogs.SetModalWindowHost(&world.form);
    dialogs.ShowMessage(MessageKind::Information, "erste");
    dialogs.ShowMessage(MessageKind::Error, "zweite");
    QCOMPARE(dialogs.open_messages(), 1);
    QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
    auto* first = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(first);
    QCOMPARE(first->text(), QString("erste"));
    // Over the window it belongs to.
    QVERIFY(
        (first->frameGeometry().center() - world.form.frameGeometry().center()).manhattanLength() <=
        4);
    QVERIFY(!(world.form.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    first->close();
    QTRY_VERIFY(QApplication::activeModalWidget() != nullptr &&
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text() == "zweite");
    QApplication::activeModalWidget()->close();
    QTRY_COMPARE(dialogs.open_messages(), 0);
    QVERIFY(world.form.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  }

  void AModalWindowTakesTheFrontAndTheTrayMenu() {
    FormWorld world;
    world.form.show();
    QtDialogs dialogs;
    dialogs.SetModalWindowHost(&world.form);
    // These start values are the opposite of what is expected: on top, a menu attached, and
    // further down a window id of 0. If the callback during the dialog never ran, the checks would
    // fail instead of passing by default.
    bool on_top_while_open = true;
    QMenu* tray_menu_while_open = world.form.popupMenu();
    // The window stays the one the desktop knows: a new native window would flicker,
    // and whoever holds the old one (a tray, a script) would lose it.
    const WId native_window = world.form.winId();
    WId native_window_while_open = 0;
    // ShowMessage blocks until its window is closed, so what holds meanwhile can only be observed
    // from the second callback, which runs while the dialog is open.
    const bool shown = testing::WithModalWindow(
        [&] { dialogs.ShowMessage(MessageKind::Information, "Hinweis"); },
        [&](QWidget&) {
          // Reads the flag from the native window, as this is what the desktop acts on; the
          // widget's own flags need not agree with it.
          on_top_while_open = world.form.windowHandle()->flags() & Qt::WindowStaysOnTopHint;
          native_window_while_open = world.form.winId();
          tray_menu_while_open = world.form.trayIcon()->contextMenu();
        });
    QVERIFY(shown);
    QVERIFY(!on_top_while_open);
    QCOMPARE(tray_menu_while_open, nullptr);
    QVERIFY(world.form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Widget and native window are checked separately, since the flag must be back in both once
    // the dialog has closed.
    QVERIFY(world.form.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(native_window_while_open, native_window);
    QCOMPARE(world.form.winId(), native_window);
    // The tray menu is taken off only for the time of the dialog, and the very same menu must be
    // attached again.
    QCOMPARE(world.form.trayIcon()->contextMenu(), world.form.popupMenu());
    QVERIFY(world.form.isVisible());
  }
};

}  // namespace
}  // namespace tarivo

// Supplies main with the QApplication that the widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tarivo::TFrmMainTest)
#include "tfrm_main_test.moc"
