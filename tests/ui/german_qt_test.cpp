// Qt's own texts are German, whatever the user's locale: the buttons of the standard
// dialogs say "Abbrechen", not "Cancel".
#include "ui/german_qt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

namespace tarivo {
namespace {

class GermanQtTest : public QObject {
  Q_OBJECT

 private slots:
  void TheStandardButtonsAreGerman() {
    QVERIFY(InstallGermanQtTexts(*QCoreApplication::instance()));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open |
                             QDialogButtonBox::Save);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Abbrechen"));
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text().remove('&'), QString("Öffnen"));
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove('&'), QString("Speichern"));
  }
};

}  // namespace
}  // namespace tarivo

QTEST_MAIN(tarivo::GermanQtTest)
#include "german_qt_test.moc"
