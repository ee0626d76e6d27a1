/*
 * Checks the window that shows a text file: decoding, the read-only view, the size limit, closing,
 * and the message for an unreadable file. The tests find the text view by its object name and hold
 * the window in a QPointer, which turns null once the window is deleted.
 */
#include "platform/linux/text_file_window.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include "support/temp_folder.h"

namespace tarivo {

using testing::TempFolder;

class TextFileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The manual as installed (UTF-8) and as an older copy wrote it (Windows-1252) read alike.
  void ShowsTheTextReadOnlyInEitherEncoding() {
    TempFolder folder;
    // The letter ü is c3 bc in UTF-8 but the single byte fc in Windows-1252; fc is not valid
    // UTF-8, so the bytes themselves tell the encodings apart.
    folder.Write("TARIVO.TXT", "Geb\xc3\xbchren f\xc3\xbcr City Call\n");
    folder.Write("FAQ.TXT", "Geb\xfchren f\xfcr City Call\n");
    for (const char* name : {"TARIVO.TXT", "FAQ.TXT"}) {
      QPointer<QWidget> window = ShowTextFileWindow(QString::fromStdString(folder.File(name)));
      auto* view = window->findChild<QPlainTextEdit*>("Text");
      QVERIFY(view);
      QCOMPARE(view->toPlainText(), QString::fromUtf8("Gebühren für City Call\n"));
      QVERIFY(view->isReadOnly());
      QCOMPARE(window->windowTitle(), QString(name));
      window->close();
      QTest::qWait(0);
      // Deferred deletes are sent by hand here, so a window that only hides on closing fails the
      // next check.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(window.isNull());
    }
  }

  // A long text fits on the screen (with room for the frame), and Esc closes the window.
  void ALongTextFitsOnTheScreenAndEscCloses() {
    TempFolder folder;
    std::string text;
    // At only 10 pixels a line, 400 lines would need 4000, so the screen has to limit the height.
    for (int i = 0; i < 400; ++i)
      text += "Frage " + std::to_string(i) + ": Wie rechnet Tarivo den City-Call-Takt ab?\n";
    folder.Write("FAQ.TXT", text);
    QPointer<QWidget> window = ShowTextFileWindow(QString::fromStdString(folder.File("FAQ.TXT")));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = window->screen()->availableGeometry();
    // height() leaves out the frame: of 1080 available pixels the window may take 1000.
    QVERIFY(window->height() <= screen.height() - 80);
    QVERIFY(window->width() <= screen.width() - 40);
    QTest::keyClick(window->findChild<QPlainTextEdit*>("Text"), Qt::Key_Escape);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
  }

  void AFileThatCannotBeReadSaysSo() {
    QPointer<QWidget> window = ShowTextFileWindow("/nonexistent/TARIVO.TXT");
    QCOMPARE(window->findChild<QPlainTextEdit*>("Text")->toPlainText(),
             QString("/nonexistent/TARIVO.TXT kann nicht gelesen werden."));
    delete window;
  }
};

}  // namespace tarivo

QTEST_MAIN(tarivo::TextFileWindowTest)
#include "text_file_window_test.moc"
