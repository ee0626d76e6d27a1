/*
 * Pins how numbers become text with a decimal comma, and how the two parsers read such text back
 * or give nullopt.
 */
#include "base/number_format.h"

#include <gtest/gtest.h>

namespace tarivo {
namespace {

TEST(NumberFormat, AmountsRoundTheirFifteenDigitImageHalfAwayFromZero) {
  struct Case {
    double value;
    std::string_view text;
  } cases[] = {
      {0.60500002f, "0,61"}, {7.8649998f, "7,86"}, {0.125, "0,13"},     {6.654999999999999, "6,66"},
      {0.0, "0,00"},         {0.004, "0,00"},      {0.005, "0,01"},     {9.995, "10,00"},
      {1.452f, "1,45"},      {123.456, "123,46"},  {1000.0, "1000,00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatAmount(c.value), c.text) << c.value;
}

// Bytes in B up to 999, then with one decimal in units of a thousand, rounded half up,
// a rounding that reaches 1000 of a unit going on to the next.
TEST(NumberFormat, BytesInDecimalUnits) {
  // GB is the last unit, so 1234567890123 bytes stay at 1234,6 GB.
  const struct {
    int64_t bytes;
    const char* shown;
  } cases[] = {{0, "0 B"},
               {999, "999 B"},
               {1000, "1,0 kB"},
               {1049, "1,0 kB"},
               {1050, "1,1 kB"},
               {250000, "250,0 kB"},
               {999949, "999,9 kB"},
               {999950, "1,0 MB"},
               {1234567, "1,2 MB"},
               {2500000000, "2,5 GB"},
               {1234567890123, "1234,6 GB"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatBytes(c.bytes), c.shown) << c.bytes;
}

// The last argument is a minimum for the whole text, sign and comma included; a longer result is
// not cut, as "-1,01" at width 1 shows.
TEST(NumberFormat, FixedPadsToTheMinimumWidth) {
  EXPECT_EQ(FormatFixed(0.5, 2, 6), "  0,50");
  EXPECT_EQ(FormatFixed(2.0, 0, 3), "  2");
  EXPECT_EQ(FormatFixed(-1.005, 2, 1), "-1,01");
}

// Trailing zeros are dropped, and a number with more than three digits before the comma, or a very
// small one, goes to an exponent: 1234 gives 1,23e+03.
TEST(NumberFormat, GeneralFormKeepsThreeSignificantDigits) {
  struct Case {
    double value;
    std::string_view text;
  } cases[] = {
      {1.815, "1,82"}, {33.5, "33,5"}, {217.8, "218"},       {0.0484, "0,0484"},       {2.0, "2"},
      {0.0, "0"},      {0.1, "0,1"},   {1234.0, "1,23e+03"}, {0.00001234, "1,23e-05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatGeneral3(c.value), c.text) << c.value;
}

TEST(NumberFormat, ShortestFormHasUpToFifteenDigits) {
  EXPECT_EQ(FormatShortest(6.0), "6");
  EXPECT_EQ(FormatShortest(6.5), "6,5");
  EXPECT_EQ(FormatShortest(1.0 / 3.0), "0,333333333333333");
}

// Blanks around the number are allowed, but the rest must be used up entirely, so a dot or a
// trailing letter gives nullopt.
TEST(NumberFormat, ReadsDecimalsWithTheComma) {
  EXPECT_EQ(ParseDecimal("05,00"), 5.0);
  EXPECT_EQ(ParseDecimal(" 0,85 "), 0.85);
  EXPECT_EQ(ParseDecimal("-2"), -2.0);
  EXPECT_EQ(ParseDecimal("1,5E2"), 150.0);
  EXPECT_EQ(ParseDecimal("5.00"), std::nullopt);
  EXPECT_EQ(ParseDecimal(","), std::nullopt);
  EXPECT_EQ(ParseDecimal(""), std::nullopt);
  EXPECT_EQ(ParseDecimal("1,5x"), std::nullopt);
}

TEST(NumberFormat, ReadsWholeNumbers) {
  EXPECT_EQ(ParseWholeNumber("400"), 400);
  EXPECT_EQ(ParseWholeNumber(" -3 "), -3);
  EXPECT_EQ(ParseWholeNumber("2147483647"), 2147483647);
  // One above the largest 32-bit value is refused, not wrapped.
  EXPECT_EQ(ParseWholeNumber("2147483648"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("15s"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber(""), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("-"), std::nullopt);
}

}  // namespace
}  // namespace tarivo
