// Every window besides the main window opens centred on the screen of the main window,
// not over the main window, where Qt puts a dialog of its own accord.
#include "ui/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

namespace tarivo {
namespace {

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  // A saved place is kept only while the window lies wholly on one screen present.
  void ASavedPlaceOffTheScreensOpensAtTheUsualOne() {
    const QList<QRect> two = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
    const QSize window(202, 51);
    const QPoint usual(336, 338);
    const struct {
      QPoint saved;
      QList<QRect> screens;
      QPoint placed;
    } cases[] = {
        {{100, 100}, two, {100, 100}},
        {{1500, 900}, two, {1500, 900}},  // on the second screen
        {{3000, 100}, two, usual},        // a screen no longer there
        {{900, 100}, two, usual},         // across two screens: on neither wholly
        {{-5, 100}, two, usual},          // partly off
        {{1000, 700}, {QRect(0, 0, 1024, 768)}, usual},
        {{3000, 100}, {QRect(0, 0, 320, 200)}, {59, 74}},  // the usual place off it too
    };
    for (const auto& c : cases) {
      QCOMPARE(WindowPlacement::SavedPlaceOnScreens(c.saved, window, usual, c.screens), c.placed);
    }
  }

  // The data window, the budget window and the countdown open beside the meter, within
  // the screen: to its right, else its left, below or above it.
  void AWindowAboutTheMeterOpensBesideIt() {
    const QRect screen(0, 0, 1024, 768);
    const QSize window(300, 200);
    const struct {
      QRect meter;
      QPoint placed;
    } cases[] = {
        {QRect(100, 100, 202, 51), {310, 100}},  // right
        {QRect(800, 100, 202, 51), {492, 100}},  // no room right: left
        {QRect(0, 100, 1024, 51), {0, 159}},     // as wide as the screen: below
        {QRect(0, 700, 1024, 51), {0, 492}},     // at the bottom: above
        {QRect(0, 0, 1024, 768), {724, 0}},      // nowhere beside: within the screen
    };
    for (const auto& c : cases)
      QCOMPARE(WindowPlacement::BesideOnScreen(window, c.meter, screen), c.placed);
  }

  void DialogsOpenCentredOnTheScreen() {
    QWidget main_window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    main_window.setFixedSize(202, 51);
    main_window.move(10, 10);
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    WindowPlacement placement(&main_window);
    qApp->installEventFilter(&placement);
    const QPoint centre = main_window.screen()->availableGeometry().center();

    QDialog child(&main_window);
    child.resize(380, 300);
    child.show();
    QVERIFY(QTest::qWaitForWindowExposed(&child));
    QVERIFY2((child.geometry().center() - centre).manhattanLength() <= 4,
             qPrintable(QString("centre %1,%2")
                            .arg(child.geometry().center().x())
                            .arg(child.geometry().center().y())));
    // Moved by the user, it stays where it was put when it opens again.
    child.move(0, 0);
    child.hide();
    child.show();
    QCOMPARE(child.pos(), QPoint(0, 0));

    QMessageBox box(QMessageBox::Information, "Tarivo Pro", "Eine Meldung", QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY((box.geometry().center() - centre).manhattanLength() <= 4);
    // A window that is no dialog (the tray icon is one) stays where it was put: moved to
    // the middle, the tray icon would leave the tray.
    QWidget icon(nullptr, Qt::Window);
    icon.resize(22, 22);
    icon.move(5, 5);
    icon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&icon));
    QCOMPARE(icon.pos(), QPoint(5, 5));
    qApp->removeEventFilter(&placement);
  }
};

}  // namespace
}  // namespace tarivo

QTEST_MAIN(tarivo::WindowPlacementTest)
#include "window_placement_test.moc"
