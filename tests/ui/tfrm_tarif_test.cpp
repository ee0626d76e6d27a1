// The tariff overview as a user opens it from the main window's pop-up menu.
#include "ui/tariff/tfrm_tarif.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "meter/chart_form.h"
#include "meter/zone_selection.h"
#include "support/form_driving.h"
#include "support/form_world.h"
#include "support/meter_world.h"
#include "tariff/ruleset_reader.h"
#include "tariff/tariff_chart.h"
#include "ui/tariff/tariff_chart_scale.h"
#include "ui/tariff/tariff_chart_view.h"

namespace tarivo {
namespace {

using testing::At;
using testing::FormWorld;

// The first row from the top whose pixel in column x has the bar colour; the height when
// there is none.
int PaintedTop(const QImage& image, int x, QColor bar) {
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixelColor(x, y) == bar)
      return y;
  }
  return image.height();
}

// Checks what the chart shows against the core's model: the height of two bars in pixel
// columns next to their left edges (away from labels and the time line), and every label.
void ExpectChartShowsModel(TFrmTarif& dialog, const CoreState& state, int first, int second) {
  TariffChartView* chart = dialog.PBox();
  const QImage image = chart->grab().toImage();
  const TariffChart model = TariffChartOf(ChartChoiceOf(state.Chart, state.Rulesets));
  const QColor bar = TariffChartView::BarColor(model.color);
  for (int i : {first, second}) {
    const int x = model.bars.size() == 1 ? 2 : ChartBoundaryPixel(i, chart->width()) + 1;
    QCOMPARE(PaintedTop(image, x, bar), ChartBarTop(model.bars[i].fraction, chart->height()));
  }
  QStringList painted, expected;
  for (const auto& label : chart->PaintedLabels())
    painted << label.text;
  for (const ChartBar& bar : model.bars)
    expected << QString::fromStdString(bar.label);
  expected << "10:30";  // the time line of the scripted clock
  QCOMPARE(painted, expected);
}

class TFrmTarifTest : public QObject {
  Q_OBJECT

 private slots:
  void OpenedFromTheMenuItFollowsEveryChoice() {
    FormWorld world(At(1999, 3, 17, 10, 30));  // a Wednesday
    world.form.show();
    MnuCityZoneClick(world.core.state().Menu, world.core.state().Display, Zone::Region200);
    QAction* item = testing::MenuAction(world.form.popupMenu(), "&Tarifübersicht...");
    QVERIFY(item && item->isEnabled());
    bool main_window_on_top = true;
    const bool shown = testing::WithModalWindow(
        [&] { item->trigger(); },
        [&](QWidget& modal) {
          auto* dialog = qobject_cast<TFrmTarif*>(&modal);
          QVERIFY(dialog);
          main_window_on_top = world.form.windowFlags() & Qt::WindowStaysOnTopHint;
          const CoreState& state = world.core.state();
          auto* zone = dialog->findChild<QComboBox*>("ChkZone");
          QCOMPARE(zone->currentIndex(), ZoneIndex(Zone::Region200));
          QVERIFY(dialog->findChild<QRadioButton*>("RadTarif_0")->isChecked());
          ExpectChartShowsModel(*dialog, state, 2, 4);  // 22,5 and 14 seconds

          dialog->findChild<QRadioButton*>("RadTarif_1")->click();
          ExpectChartShowsModel(*dialog, state, 0, 4);  // 36 and 30 seconds
          QCOMPARE(dialog->PBox()->PaintedLabels()[4].text, QString("30"));

          zone->setCurrentIndex(ZoneIndex(Zone::City));
          dialog->findChild<QCheckBox*>("ChkCityPlus")->click();
          dialog->findChild<QRadioButton*>("RadTarif_0")->click();
          ExpectChartShowsModel(*dialog, state, 0, 3);  // 240 and the CityPlus 90
          QCOMPARE(dialog->PBox()->PaintedLabels()[2].text, QString("90"));

          dialog->findChild<QRadioButton*>("RadDarstellung_2")->click();
          QVERIFY(!dialog->findChild<QCheckBox*>("ChkCityPlus")->isChecked());
          QVERIFY(!dialog->findChild<QCheckBox*>("ChkCityPlus")->isEnabled());
          ExpectChartShowsModel(*dialog, state, 0, 4);  // 1,82 and 4,84 DM per hour

          zone->setCurrentIndex(ZoneIndex(Zone::WU98));
          ExpectChartShowsModel(*dialog, state, 0, 0);  // one full bar of 217,80
          QCOMPARE(dialog->PBox()->PaintedLabels()[0].text, QString("217,80"));
          QCOMPARE(state.Chart.DarstArt, 2);  // stored with the settings
          if (const QByteArray shot = qgetenv("TARIVO_SCREENSHOT"); !shot.isEmpty()) {
            zone->setCurrentIndex(ZoneIndex(Zone::Region200));
            dialog->findChild<QRadioButton*>("RadDarstellung_0")->click();
            dialog->grab().save(QString::fromLocal8Bit(shot));
          }
        });
    QVERIFY(shown);
    QVERIFY(!main_window_on_top);
    QVERIFY(world.form.windowFlags() & Qt::WindowStaysOnTopHint);
  }

  void ShowingAgainKeepsTheChoicesAndPresetsTheDay() {
    FormWorld world(At(1999, 3, 21, 12));  // a Sunday
    TFrmTarif& dialog = *world.form.tariffOverview();
    world.core.state().Chart.DarstArt = 1;
    world.core.state().Menu.MnuCityPlus.Checked = true;
    dialog.show();
    QVERIFY(dialog.findChild<QRadioButton*>("RadTarif_1")->isChecked());
    QVERIFY(dialog.findChild<QRadioButton*>("RadDarstellung_1")->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox*>("ChkCityPlus")->isChecked());
    dialog.findChild<QRadioButton*>("RadAnschluss_1")->click();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    dialog.show();
    // The line type comes from the settings at every showing.
    QVERIFY(dialog.findChild<QRadioButton*>("RadAnschluss_0")->isChecked());
    QTest::keyClick(dialog.findChild<QPushButton*>("BtnOK"), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
  }

  // A ruleset chosen in the menu: the overview offers it after the zones and shows the
  // bars of the date, where their minutes fall; the kinds of day do not apply.
  void ARulesetShowsTheBarsOfItsDate() {
    FormWorld world(At(1999, 3, 22, 10, 30));  // a Monday
    CoreState& state = world.core.state();
    state.Rulesets.Offered = {std::make_shared<const Ruleset>(
        *ReadRuleset("name=Halbtags\ncurrency_symbol=EUR\ndefault=(0.1,60)\n"
                     "on () between (8:30..12:14) use (0.1,20)\n",
                     "halbtags.rst")
             .ruleset)};
    state.Menu.RulesetItems = {MenuItemState("Halbtags")};
    MnuRulesetClick(state.Menu, state.Display, state.Rulesets, 0);
    TFrmTarif& dialog = *world.form.tariffOverview();
    dialog.show();
    auto* zone = dialog.findChild<QComboBox*>("ChkZone");
    QCOMPARE(zone->count(), kZoneCount + 1);
    // The zones are spelt as in the menu.
    QCOMPARE(zone->itemText(0), QString("City Call"));
    QCOMPARE(zone->itemText(1), QString("Regio Call"));
    QCOMPARE(zone->itemText(2), QString("German Call"));
    QCOMPARE(zone->currentIndex(), kZoneCount);
    QCOMPARE(zone->currentText(), QString("Halbtags"));
    QVERIFY(dialog.findChild<QRadioButton*>("RadTarif_3")->isChecked());
    QVERIFY(!dialog.findChild<QRadioButton*>("RadTarif_0")->isEnabled());
    const TariffChart model = TariffChartOf(ChartChoiceOf(state.Chart, state.Rulesets));
    QCOMPARE(model.bars.size(), size_t{3});
    QCOMPARE(model.bars[1].from_minute, 8 * 60 + 30);
    // An end of 12:14 takes only its first second: the bar ends at 12:14.
    QCOMPARE(model.bars[1].to_minute, 12 * 60 + 14);
    TariffChartView* chart = dialog.PBox();
    const QImage image = chart->grab().toImage();
    const QColor bar = TariffChartView::BarColor(model.color);
    for (const ChartBar& shown : model.bars) {
      const int x =
          ChartTimePixel(shown.from_minute / 60, shown.from_minute % 60, chart->width()) + 1;
      QCOMPARE(PaintedTop(image, x, bar), ChartBarTop(shown.fraction, chart->height()));
    }
    QStringList painted;
    for (const auto& label : chart->PaintedLabels())
      painted << label.text;
    QCOMPARE(painted, (QStringList{"60", "20", "60", "10:30"}));
    // The scale names the ruleset's own changes; the amounts are the ruleset's currency's;
    // the zones' line type and CityWeekend do not apply.
    auto* scale = dialog.findChild<TariffChartScale*>("PnlScale");
    QCOMPARE(scale->ChangeMinutes(), (std::vector<int>{8 * 60 + 30, 12 * 60 + 14}));
    QCOMPARE(dialog.findChild<QRadioButton*>("RadDarstellung_1")->text(), QString("EUR/Minute"));
    QCOMPARE(dialog.findChild<QRadioButton*>("RadDarstellung_2")->text(), QString("EUR/Stunde"));
    QVERIFY(!dialog.findChild<QRadioButton*>("RadAnschluss_0")->isEnabled());
    QVERIFY(!dialog.findChild<QCheckBox*>("ChkCityWeekend")->isEnabled());
    QVERIFY(!dialog.findChild<QCheckBox*>("ChkCityPlus")->isEnabled());
    // The list is as wide as the longest name.
    QVERIFY(zone->view()->minimumWidth() >= zone->view()->sizeHintForColumn(0));
    // Back to a zone, the kinds of day come back, and DM.
    zone->setCurrentIndex(ZoneIndex(Zone::City));
    QVERIFY(dialog.findChild<QRadioButton*>("RadTarif_0")->isEnabled());
    QVERIFY(dialog.findChild<QRadioButton*>("RadAnschluss_0")->isEnabled());
    QVERIFY(dialog.findChild<QCheckBox*>("ChkCityWeekend")->isEnabled());
    QCOMPARE(dialog.findChild<QRadioButton*>("RadDarstellung_1")->text(), QString("DM/Minute"));
    QVERIFY(scale->ChangeMinutes().empty());
    dialog.close();
  }

  // On a day between the holidays the overview opens on that date, with its rules; a date
  // typed into the field shows that date's, a text that is no date gives the field back.
  void ADateAndItsRules() {
    FormWorld world(At(1998, 12, 28, 10));
    MnuCityZoneClick(world.core.state().Menu, world.core.state().Display, Zone::Region50);
    TFrmTarif& dialog = *world.form.tariffOverview();
    dialog.show();
    QVERIFY(dialog.findChild<QRadioButton*>("RadTarif_3")->isChecked());
    auto* date = dialog.findChild<QLineEdit*>("EdtDatum");
    const auto vormittag = [&] {
      return QString::fromStdString(
          TariffChartOf(ChartChoiceOf(world.core.state().Chart, world.core.state().Rulesets))
              .bars[3]
              .label);
    };
    QCOMPARE(date->text(), QString("28.12.1998"));
    QCOMPARE(vormittag(), QString("60"));
    dialog.findChild<QRadioButton*>("RadTarif_0")->click();
    QCOMPARE(vormittag(), QString("26"));
    for (const char* typed : {"31021999", "17031999"}) {
      date->setFocus();
      date->selectAll();
      QTest::keyClicks(date, typed);
      QTest::keyClick(date, Qt::Key_Return);
      // Enter takes the date; the window stays.
      QVERIFY(dialog.isVisible());
    }
    QCOMPARE(date->text(), QString("17.03.1999"));
    QVERIFY(dialog.findChild<QRadioButton*>("RadTarif_3")->isChecked());
    QCOMPARE(vormittag(), QString("26"));
    dialog.close();
  }
};

}  // namespace
}  // namespace tarivo

QTEST_MAIN(tarivo::TFrmTarifTest)
#include "tfrm_tarif_test.moc"
