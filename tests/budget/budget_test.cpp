#include "budget/budget_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "budget/budget_limits.h"
#include "program/core.h"
#include "program/options_page.h"
#include "program/startup.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"
#include "support/temp_folder.h"
#include "tariff/projection.h"

namespace tarivo {
namespace {

using testing::At;
using testing::TempFolder;

// A whole program on fakes over a folder that outlives it, so that a second world is the
// program started again: City Call on a working day afternoon, 0,121 DM a unit of 90 s.
struct BudgetWorld : testing::FakePlatform {
  BudgetWorld(const TempFolder& folder, DateTime now) : FakePlatform(now) {
    core.state().ProgramFolder = folder.path();
    if (!FormCreate(core, CommandLine()))
      throw std::runtime_error("the program did not start");
  }
  CoreState& state() { return core.state(); }
  void Seconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      clock.AdvanceMilliseconds(1000);
      core.Timer1Timer();
    }
  }
  // The line comes up, its counters at 0, and the watcher starts the meter.
  void Connect() {
    network.connections.push_back({++handle, "Internet", true, 0});
    network.traffic[handle] = {0, 0};
    for (int tick = 0; tick < 5 && !state().Meter.Running; ++tick)
      Seconds(1);
    if (!state().Meter.Running)
      throw std::runtime_error("the meter did not start");
  }
  // The line goes down for `seconds`; the meter ends at the first of them.
  void Disconnect(int seconds = 60) {
    network.connections.clear();
    Seconds(seconds);
  }
  std::vector<std::string> Summaries() const {
    std::vector<std::string> texts;
    for (const auto& shown : notifications.shown)
      texts.push_back(shown.summary);
    return texts;
  }

  NoProcessLauncher processes;
  Core core{services(processes)};
  int64_t handle = 0;
};

void WriteBudget(const TempFolder& folder, const std::string& lines) {
  folder.Write("tarivo.INI", "[Budget]\r\nSignal=2\r\nSound=budget.wav\r\n" + lines);
}

const DateTime kMonday = At(1999, 3, 15, 14, 5, 0);

TEST(BudgetLimits, ReadAsTheUserTypesThem) {
  const struct {
    BudgetMeasure measure;
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {
      {BudgetMeasure::Amount, "30", 3000},
      {BudgetMeasure::Amount, "30,5", 3050},
      {BudgetMeasure::Amount, " 0,07 ", 7},
      {BudgetMeasure::Amount, "30,505", std::nullopt},
      {BudgetMeasure::Amount, "0,00", std::nullopt},
      {BudgetMeasure::Amount, "-5", std::nullopt},
      {BudgetMeasure::Amount, "", std::nullopt},
      {BudgetMeasure::Amount, "30.00", std::nullopt},
      {BudgetMeasure::OnlineTime, "20:00", 72000},
      {BudgetMeasure::OnlineTime, "120:30", 433800},
      {BudgetMeasure::OnlineTime, "0:60", std::nullopt},
      {BudgetMeasure::OnlineTime, "5", std::nullopt},
      {BudgetMeasure::Data, "500", 500000000},
      {BudgetMeasure::Data, "1,5", std::nullopt},
      {BudgetMeasure::Data, "0", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadBudgetValue(c.measure, c.text), c.value) << c.text;
  EXPECT_EQ(BudgetValueText(BudgetMeasure::Amount, 3005), "30,05");
  EXPECT_EQ(BudgetValueText(BudgetMeasure::OnlineTime, 433800), "120:30");
  // The share's warning never comes before the share: 80 % of 0,07 is 0,056, warned at 0,06.
  EXPECT_EQ(WarnThreshold(7, 80), 6);
  EXPECT_EQ(WarnThreshold(100, 80), 80);
}

TEST(BudgetProjection, TheDaysSoFarToThePeriodsEnd) {
  const DateRange march = BillingPeriodOf(At(1999, 3, 10, 12), 1);
  const std::optional<ProjectionSpan> span = ProjectionOf(march, At(1999, 3, 10, 23, 59));
  ASSERT_TRUE(span);
  EXPECT_EQ(span->days_elapsed, 10);
  EXPECT_EQ(span->days_in_period, 31);
  EXPECT_EQ(Projected(1234, *span), 3825);  // 1234 / 10 * 31 = 3825,4
  EXPECT_EQ(Projected(5, *span), 16);       // 15,5 rounded half up
  EXPECT_FALSE(ProjectionOf(march, At(1999, 4, 1, 0)));
  const std::optional<ProjectionSpan> last = ProjectionOf(march, At(1999, 3, 31, 8));
  EXPECT_EQ(Projected(4711, *last), 4711);
}

// Each kind of limit is warned of at its share and at the limit, once each, inside one
// connection: amount, online time, data.
TEST(BudgetWatch, EachKindIsWarnedAtTheShareAndAtTheLimit) {
  const struct {
    const char* setting;
    std::vector<std::string> expected;
  } cases[] = {
      {"MonatBetrag=1,00\r\n",
       {"Budget: 80 % der Monatsgrenze erreicht (0,85 von 1,00 DM)",
        "Budget: Monatsgrenze erreicht (1,09 von 1,00 DM)"}},
      {"TagZeit=0:10\r\n",
       {"Budget: 80 % der Tagesgrenze der Online-Zeit erreicht (00:08:00 von 00:10:00 Std.)",
        "Budget: Tagesgrenze der Online-Zeit erreicht (00:10:00 von 00:10:00 Std.)"}},
      {"MonatDaten=1\r\n",
       {"Budget: 80 % der Monatsgrenze der Datenmenge erreicht (850,0 kB von 1,0 MB)",
        "Budget: Monatsgrenze der Datenmenge erreicht (1,0 MB von 1,0 MB)"}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBudget(folder, c.setting);
    BudgetWorld world(folder, kMonday);
    world.Connect();
    for (int second = 1; second <= 900; ++second) {
      // The data: 850 kB after five minutes, a megabyte after ten.
      world.network.traffic[world.handle] = {second < 300 ? 0 : second < 600 ? 850000 : 1000000, 0};
      world.Seconds(1);
    }
    EXPECT_EQ(world.Summaries(), c.expected) << c.setting;
    ASSERT_FALSE(world.notifications.shown.empty());
    EXPECT_EQ(world.notifications.shown[0].body, std::string(c.setting).starts_with("Tag")
                                                     ? "Heute, 15.03.1999"
                                                     : "Abrechnungszeitraum 01.03.1999 bis "
                                                       "31.03.1999");
    // The budget's own signal, once a warning.
    const auto budget_sounds = std::count(world.sound.sounds().begin(), world.sound.sounds().end(),
                                          RecordingSoundOutput::Sound{false, "budget.wav"});
    EXPECT_EQ(budget_sounds, 2) << c.setting;
  }
}

TEST(BudgetWatch, TheLogCountsAcrossConnectionsAndAWarningIsNotRepeated) {
  TempFolder folder;
  WriteBudget(folder, "MonatBetrag=1,00\r\n");
  {
    BudgetWorld world(folder, kMonday);
    world.Connect();
    world.Seconds(400);  // five units: 0,61 DM in the log
    world.Disconnect();
    EXPECT_TRUE(world.Summaries().empty());
    world.Connect();
    world.Seconds(100);  // two units more: 0,85 DM of the month
    EXPECT_EQ(world.Summaries(), std::vector<std::string>{
                                     "Budget: 80 % der Monatsgrenze erreicht (0,85 von 1,00 DM)"});
    world.Disconnect();
    // A second connection of the month does not repeat it.
    world.Connect();
    world.Seconds(30);
    world.Disconnect();
    EXPECT_EQ(world.Summaries().size(), 1u);
    EXPECT_NE(folder.Read("tarivo.INI").find("[Budgetwarnungen]\r\nMonatBetrag=01.03.1999;80;"),
              std::string::npos);
  }
  // Nor does the program started again, with the log of 0,97 DM; the limit, reached in
  // its next connection, is warned of once.
  {
    BudgetWorld again(folder, kMonday + 1.0 / 24);
    again.Seconds(5);
    EXPECT_TRUE(again.Summaries().empty());
    EXPECT_EQ(again.state().Budget.AmountLine, "Abrechnungszeitraum bisher: 0,97 von 1,00 DM");
    EXPECT_EQ(again.state().Display.LblBetrag.Hint,
              "Kosten\nAbrechnungszeitraum bisher: 0,97 von 1,00 DM");
    again.Connect();
    again.Seconds(5);
    again.Disconnect();
    EXPECT_EQ(again.Summaries(),
              std::vector<std::string>{"Budget: Monatsgrenze erreicht (1,09 von 1,00 DM)"});
  }
  BudgetWorld third(folder, kMonday + 2.0 / 24);
  third.Connect();
  third.Seconds(5);
  EXPECT_TRUE(third.Summaries().empty());
}

// 850 kB of a megabyte's limit, moved in one connection of `world`.
void MoveMostOfAMegabyte(BudgetWorld& world) {
  world.Connect();
  world.network.traffic[world.handle] = {850000, 0};
  world.Seconds(3);
  world.Disconnect(3);
}

TEST(BudgetWatch, ANewPeriodArmsTheWarningAgain) {
  const struct {
    const char* start_day;
    DateTime first, second;
    bool again;
  } cases[] = {
      {"1", At(1999, 3, 31, 20), At(1999, 4, 1, 9), true},
      {"1", At(1999, 3, 2, 20), At(1999, 3, 31, 9), false},
      {"15", At(1999, 3, 14, 20), At(1999, 3, 15, 9), true},
      {"15", At(1999, 3, 15, 9), At(1999, 4, 14, 20), false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.Write("tarivo.INI", std::string("[CityPlus]\r\nStartTag=") + c.start_day +
                                   "\r\n[Budget]\r\nMonatDaten=1\r\n");
    {
      BudgetWorld world(folder, c.first);
      MoveMostOfAMegabyte(world);
      EXPECT_EQ(world.Summaries().size(), 1u);
    }
    // In the same period the log's 850 kB count: the share is not warned of again, the
    // limit is.
    BudgetWorld later(folder, c.second);
    MoveMostOfAMegabyte(later);
    EXPECT_EQ(
        later.Summaries(),
        std::vector<std::string>{
            c.again ? "Budget: 80 % der Monatsgrenze der Datenmenge erreicht (850,0 kB von 1,0 MB)"
                    : "Budget: Monatsgrenze der Datenmenge erreicht (1,7 MB von 1,0 MB)"})
        << c.start_day << " " << FormatLongDate(c.second);
  }
}

TEST(BudgetWatch, ARaisedLimitArmsTheWarningAgain) {
  TempFolder folder;
  WriteBudget(folder, "MonatDaten=1\r\n");
  BudgetWorld world(folder, kMonday);
  MoveMostOfAMegabyte(world);
  ASSERT_EQ(world.Summaries().size(), 1u);
  world.state().Settings.BudgetMonatDaten = "2";
  world.Connect();
  world.Seconds(3);
  EXPECT_EQ(world.Summaries().size(), 1u);  // 850 kB of 2 MB
  world.network.traffic[world.handle] = {850000, 0};
  world.Seconds(3);
  EXPECT_EQ(world.Summaries().back(),
            "Budget: 80 % der Monatsgrenze der Datenmenge erreicht (1,7 MB von 2,0 MB)");
}

// A limit typed in the options counts from OK on: while they are open nothing is warned of
// and the settings file keeps the limit in force; Cancel leaves both as they were.
TEST(BudgetWatch, ALimitTakesEffectAtOk) {
  for (const bool ok : {false, true}) {
    TempFolder folder;
    WriteBudget(folder, "");
    BudgetWorld world(folder, kMonday);
    world.Connect();
    world.network.traffic[world.handle] = {850000, 0};
    world.Seconds(2);
    OptionsPage page = OptionsPageOf(world.state(), world.core.services());
    page.FormShow();
    ASSERT_TRUE(page.TextExit(OptionsText::BudgetMonatDaten, "1"));
    world.Seconds(10);
    world.core.settings_store().SaveSettings();  // as a tick's save would
    EXPECT_TRUE(world.Summaries().empty()) << "warned while the options were open";
    EXPECT_EQ(folder.Read("tarivo.INI").find("MonatDaten=1"), std::string::npos);
    page.FormClose(world.core.settings_store(), ok);
    world.Seconds(2);
    EXPECT_EQ(world.Summaries().size(), ok ? 1u : 0u) << ok;
    EXPECT_EQ(folder.Read("tarivo.INI").find("MonatDaten=1") != std::string::npos, ok);
  }
}

TEST(BudgetWatch, ALimitReachedHangsUpAfterTheCountdownUnlessStopped) {
  for (const bool stopped : {false, true}) {
    TempFolder folder;
    WriteBudget(folder, "MonatDaten=1\r\nAuflegen=1\r\n");
    BudgetWorld world(folder, kMonday);
    if (stopped)
      world.dialogs.hang_up_answers = {false};
    world.Connect();
    const int64_t line = world.handle;
    world.network.traffic[line] = {1000000, 0};
    world.Seconds(5);
    ASSERT_EQ(world.dialogs.hang_up_reasons,
              std::vector<std::string>{
                  "Budget: Monatsgrenze der Datenmenge erreicht (1,0 MB von 1,0 MB)"});
    if (stopped) {
      EXPECT_TRUE(world.network.hang_ups.empty());
      EXPECT_TRUE(world.state().Meter.Running);
      world.Seconds(60);  // asked once a connection
      EXPECT_EQ(world.dialogs.hang_up_reasons.size(), 1u);
    } else {
      EXPECT_EQ(world.dialogs.hang_up_texts.front(),
                "Die Verbindung wird in 29 Sekunden getrennt.");
      EXPECT_EQ(world.dialogs.hang_up_texts.back(), "Die Verbindung wird in 0 Sekunden getrennt.");
      EXPECT_EQ(world.network.hang_ups, std::vector<int64_t>{line});
      EXPECT_FALSE(world.state().Meter.Running);
    }
  }
}

TEST(BudgetWatch, WithoutANotificationServiceTheProgramsOwnMessageSaysIt) {
  TempFolder folder;
  WriteBudget(folder, "MonatDaten=1\r\n");
  BudgetWorld world(folder, kMonday);
  world.notifications.service = false;
  MoveMostOfAMegabyte(world);
  EXPECT_EQ(world.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{
                {MessageKind::Warning,
                 "Budget: 80 % der Monatsgrenze der Datenmenge erreicht (850,0 kB von 1,0 MB)\n"
                 "Abrechnungszeitraum 01.03.1999 bis 31.03.1999"}}));
}

}  // namespace
}  // namespace tarivo
