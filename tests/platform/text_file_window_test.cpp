#include "platform/linux/text_file_window.h"

#include <QPlainTextEdit>
#include <QPointer>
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
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(window.isNull());
    }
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
