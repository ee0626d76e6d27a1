/*
 * Replays connections through the rate command and checks prices, units, signals and printed
 * output. Rate goes through RunRate and catches the exit status and both streams, so it covers the
 * text and JSON forms and the refusal of bad arguments. Replay parses the same arguments but hands
 * them straight to ReplayConnection, which lets a test look at single unit steps and signals.
 * Start and duration come from the arguments, so the expected figures can be worked out by hand.
 */
#include "cli/rate_command.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace tarivo::cli {
namespace {

struct CliRun {
  int status;
  std::string out, err;
};

CliRun Rate(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const int status = RunRate(arguments, out, err);
  return {status, out.str(), err.str()};
}

// The three output flags are parsed and then dropped, so "--units" or "--json" makes no difference
// to a result obtained here.
ReplayResult Replay(std::vector<std::string> arguments) {
  bool json = false, units = false, help = false;
  return ReplayConnection(ParseRateArguments(std::move(arguments), &json, &units, &help));
}

TEST(RateCommand, PricesTheExampleConnection) {
  // 997 seconds at 90 seconds a unit: units begin at 0, 90, ... 990 s, which makes 12, and 12 x
  // 0.121 = 1.452 is shown as 1,45.
  const CliRun run =
      Rate({"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--name", "Internet"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Betrag:      1,45 DM\n"
            "Einheiten:   12\n"
            "Onlinezeit:  00:16:37\n"
            "Restzeit:    1:24\n"
            "Tarif:       N (Nachmittagstarif)\n"
            "Zone:        C (CityCall)\n"
            "Logzeile:    Mo. 15.03.1999 14:05:33 14:22:10 00:16:37 C N  12   1,45 Internet\n");
}

TEST(RateCommand, LogLineWithoutANameEndsWithTheAmount) {
  const ReplayResult result = Replay({"--start", "15.03.1999 10:00:00", "--duration", "0:00:20"});
  EXPECT_EQ(result.log_line, "Mo. 15.03.1999 10:00:00 10:00:20 00:00:20 C V   1   0,12");
  // The columns have fixed widths and the amount ends at character 56; a blank left over for the
  // missing name would make it longer.
  EXPECT_EQ(result.log_line.size(), 56u);
}

// The first two durations stop one second before the next 90-second unit: 449 s is still 5 units,
// 5849 s still 65. 65 x 0.121 is 7.865, yet 7,86 is expected, because the amount lies just below
// the half.
TEST(RateCommand, WorkedExamples) {
  // The options change units and price in different ways. "--buendelung" counts two units at once.
  // Zone 01910 charges more when the second minute begins, 0,17 to 0,22, while the unit count
  // stays 1. Zone 01802 stays at one unit even for five hours, and 01908 counts five at the start.
  // In the last case 399 units are already used, and of the two new ones only one is paid.
  const struct {
    std::vector<std::string> options;
    const char* duration;
    const char* betrag;
    const char* einheiten;
  } cases[] = {
      {{}, "0:07:29", "0,61", "5"},
      {{}, "1:37:29", "7,86", "65"},
      {{"--buendelung"}, "0:00:10", "0,24", "2"},
      {{"--zone", "01910"}, "0:00:59", "0,17", "1"},
      {{"--zone", "01910"}, "0:01:00", "0,22", "1"},
      {{"--zone", "01802"}, "5:00:00", "0,12", "1"},
      {{"--zone", "01908"}, "0:00:10", "0,61", "5"},
      {{"--cityplus", "--verbraucht", "399", "--buendelung"}, "0:00:10", "0,12", "2"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--start", "17.03.1999 10:00:00", "--duration",
                                          c.duration};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ReplayResult result = Replay(arguments);
    EXPECT_EQ(result.betrag, c.betrag) << c.duration;
    EXPECT_EQ(result.einheiten, c.einheiten) << c.duration;
  }
}

TEST(RateCommand, ServiceNumber01802ShowsEwig) {
  const ReplayResult result =
      Replay({"--start", "17.03.1999 10:00:00", "--duration", "2:00:00", "--zone", "01802"});
  // With no further unit to come there is nothing to count down to, so a word stands in place of
  // the time and the warning colour stays off.
  EXPECT_EQ(result.countdown, "ewig");
  EXPECT_FALSE(result.countdown_red);
  EXPECT_EQ(result.steps.size(), 1u);
}

TEST(RateCommand, TenPlusFromTheFirstUnitCountedAtTenMinutes) {
  // Regio Call at 10:00, 26-second units: units begin at 0, 26, ... 598, 624 s.
  const ReplayResult result = Replay(
      {"--start", "17.03.1999 10:00:00", "--duration", "0:10:30", "--zone", "Region50", "--units"});
  // The 24th unit begins at 598 s, just before the ten minutes are full, so only the 25th, begun
  // at 624 s, gets the lower price.
  EXPECT_EQ(result.paid_units, 25);
  EXPECT_EQ(result.tenplus_units, 1);
  EXPECT_EQ(result.steps.back().zeit, "00:10:24");
  EXPECT_EQ(result.betrag, "3,01");  // 24 x 0.121 + 0.109
  // "--isdn" lowers only the price after ten minutes, from 0.109 to 0.085; the 24 units before it
  // cost the same.
  const ReplayResult isdn = Replay(
      {"--start", "17.03.1999 10:00:00", "--duration", "0:10:30", "--zone", "Region50", "--isdn"});
  EXPECT_EQ(isdn.betrag, "2,99");  // 24 x 0.121 + 0.085
}

TEST(RateCommand, ListsEveryStepAndSignal) {
  const ReplayResult result = Replay({"--start", "17.03.1999 10:00:00", "--duration", "0:03:05",
                                      "--warnzeitmin", "00,30", "--warnzeitdm", "00:02:00"});
  ASSERT_EQ(result.steps.size(), 3u);
  EXPECT_EQ(result.steps[0].zeit, "00:00:00");
  EXPECT_EQ(result.steps[0].tarif, "V");
  EXPECT_EQ(result.steps[0].seconds, 90.0f);
  EXPECT_EQ(result.steps[0].counted, 1);
  EXPECT_EQ(result.steps[1].zeit, "00:01:30");
  EXPECT_EQ(result.steps[2].zeit, "00:03:00");
  // Signals are compared with their times and in order. The unit warning comes 15 s before a unit
  // ends, at 75 and 165 s; the next would be due at 255 s, after the end at 185 s. "--warnzeitmin"
  // takes an amount: 0,30 is passed when the third unit, begun at 180 s, makes it 0.363.
  // "--warnzeitdm" takes the online time, here two minutes.
  std::vector<std::pair<MeterSignal, std::string>> heard;
  for (const SignalRecord& s : result.signals)
    heard.emplace_back(s.signal, s.zeit);
  const std::vector<std::pair<MeterSignal, std::string>> expected = {
      {MeterSignal::UnitEnd, "00:01:15"},
      {MeterSignal::OnlineTime, "00:02:00"},
      {MeterSignal::UnitEnd, "00:02:45"},
      {MeterSignal::Amount, "00:03:00"},
  };
  EXPECT_EQ(heard, expected);
}

// The thresholds are taken in the form the settings file holds them, whatever it is: a
// WarnZeit that is no whole number switches the countdown warning off, a WarnZeitMin that
// is no amount gives no amount signal.
TEST(RateCommand, ThresholdsThatAreNoNumbersGiveNoSignal) {
  for (const char* text : {"x", ""}) {
    // The online time threshold stays valid, so its signal must still come: the other two are off
    // by themselves, not because signals stopped altogether.
    const ReplayResult result =
        Replay({"--start", "17.03.1999 10:00:00", "--duration", "0:03:05", "--warnzeit", text,
                "--warnzeitmin", text, "--warnzeitdm", "00:02:00"});
    std::vector<MeterSignal> heard;
    for (const SignalRecord& s : result.signals)
      heard.push_back(s.signal);
    EXPECT_EQ(heard, std::vector<MeterSignal>{MeterSignal::OnlineTime}) << "'" << text << "'";
    EXPECT_FALSE(result.countdown_red) << "'" << text << "'";
  }
}

TEST(RateCommand, JsonCarriesEveryKey) {
  const CliRun run = Rate({"--start", "20.03.1999 12:00:00", "--duration", "0:00:31", "--zone",
                           "Region200", "--json", "--units"});
  ASSERT_EQ(run.status, 0);
  // Units of 30 s begin at 0 and 30 s, so 31 s cost two. The list holds one signal, at 15 s, as
  // the second unit's warning would be due at 45 s, after the end.
  EXPECT_EQ(
      run.out,
      "{\"betrag\":\"0,24\",\"einheiten\":\"2\",\"zeit\":\"00:00:31\",\"countdown\":\"0:30\","
      "\"countdown_red\":false,\"tarif\":\"F\",\"tarif_hint\":\"Freizeittarif\",\"zone\":\"2\","
      "\"zone_hint\":\"GermanCall\",\"paid_units\":2,\"cityplus_units\":0,\"tenplus_units\":0,"
      "\"tonline_minutes\":0,\"cityplus_used\":0,"
      "\"log_line\":\"Sa. 20.03.1999 12:00:00 12:00:31 00:00:31 2 F   2   0,24\","
      "\"signals\":[{\"signal\":\"unit_end\",\"zeit\":\"00:00:15\"}],"
      "\"steps\":[{\"zeit\":\"00:00:00\",\"tarif\":\"F\",\"length\":30,\"counted\":1},"
      "{\"zeit\":\"00:00:30\",\"tarif\":\"F\",\"length\":30,\"counted\":1}]}\n");
  // The same zone on a weekday morning has a unit length that is no whole number, so the seconds
  // of a step must keep their fraction.
  const ReplayResult german =
      Replay({"--start", "17.03.1999 06:00:00", "--duration", "0:00:01", "--zone", "Region200"});
  EXPECT_EQ(german.steps.front().seconds, 22.5f);
}

TEST(RateCommand, ThirtyHourGermanCallRunsThroughEveryPeriod) {
  const ReplayResult result =
      Replay({"--start", "17.03.1999 00:00:00", "--duration", "30:00:00", "--zone", "Region200"});
  // The shown time starts again after 24 hours: 30 hours read as 06:00:00.
  EXPECT_EQ(result.zeit, "06:00:00");
  std::set<std::string> letters;
  for (const UnitStep& step : result.steps)
    letters.insert(step.tarif);
  EXPECT_EQ(letters, (std::set<std::string>{"M", "$", "F", "V", "N"}));
  // Each step here counts one unit, so the number of steps must agree with the units paid.
  EXPECT_EQ(result.paid_units, static_cast<int32_t>(result.steps.size()));
  // Mondschein units of 36 s: the 17 units begun before 00:10:00 are not 10Plus units.
  EXPECT_EQ(result.tenplus_units, result.paid_units - 17);
}

TEST(RateCommand, BadArgumentsNameTheArgumentAndPrintNothing) {
  const std::vector<std::string> ok = {"--start", "15.03.1999 14:05:33", "--duration", "0:16:37"};
  // A value can fail by its form or by its range: 31.02. is no calendar day, the year needs four
  // digits, the duration needs hours, minutes and seconds, and an option at the very end lacks its
  // value. Status 2 marks them all, and the message must contain the text in the second column.
  const struct {
    std::vector<std::string> arguments;
    const char* named;
  } cases[] = {
      {{"--duration", "0:16:37"}, "--start"},
      {{"--start", "15.03.1999 14:05:33"}, "--duration"},
      {{"--start", "31.02.1999 14:05:33", "--duration", "0:16:37"}, "--start"},
      {{"--start", "15.03.99 14:05:33", "--duration", "0:16:37"}, "--start"},
      {{"--start", "15.03.1999", "--duration", "0:16:37"}, "--start"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "16:37"}, "--duration"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:61:00"}, "--duration"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "-1:00:00"}, "--duration"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "1000:00:00"}, "--duration"},
      {{"--start", "15.03.1999 14:05:33", "--duration"}, "--duration"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--zone", "city"}, "--zone"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--tick-ms", "0"}, "--tick-ms"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--tick-ms", "60001"},
       "--tick-ms"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--einheiten", "viel"},
       "--einheiten"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--verbraucht", "-1"},
       "--verbraucht"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--warnzeit"}, "--warnzeit"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--warnzeitmin"},
       "--warnzeitmin"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--warnzeitdm"}, "--warnzeitdm"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--name"}, "--name"},
      {{"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--bogus"}, "--bogus"},
  };
  for (const auto& c : cases) {
    const CliRun run = Rate(c.arguments);
    EXPECT_EQ(run.status, 2) << c.named;
    EXPECT_EQ(run.out, "") << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
  // The arguments most rows are built from pass when nothing is wrong with them, so the refusals
  // come from what each row changes.
  EXPECT_EQ(Rate(ok).status, 0);
}

TEST(RateCommand, HelpPrintsUsage) {
  // Help needs neither start nor duration and goes to standard output.
  const CliRun run = Rate({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--duration"), std::string::npos);
}

}  // namespace
}  // namespace tarivo::cli
