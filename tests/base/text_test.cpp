/*
 * Checks comparing, truncating, escaping and sorting of UTF-8 text, and its conversion to and from
 * code page 1252, against fixed expected strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/text.h"

namespace tarivo {
namespace {

TEST(Text, ComparesNamesIgnoringCaseOfUmlautsToo) {
  EXPECT_TRUE(EqualsIgnoreCase("T-Online", "t-online"));
  EXPECT_TRUE(EqualsIgnoreCase("ÄRGER", "ärger"));
  EXPECT_FALSE(EqualsIgnoreCase("Arcor", "Arcor2"));
  EXPECT_TRUE(LessIgnoreCase("apfel", "Birne"));
  EXPECT_FALSE(LessIgnoreCase("Birne", "apfel"));
}

// The ü takes two bytes in UTF-8, so the nine characters kept are ten bytes; a limit beyond the
// end changes nothing.
TEST(Text, TruncatesWholeCharacters) {
  EXPECT_EQ(TruncateCharacters("Kanalbündelung", 9), "Kanalbünd");
  EXPECT_EQ(TruncateCharacters("abc", 62), "abc");
}

TEST(Cp1252, ConvertsBothWays) {
  // The literal is split because the a would otherwise be read as a further digit of the hex
  // escape before it.
  const std::string bytes =
      "(Kontextmen\xFC) \x80 \x84"
      "a\x93";
  EXPECT_EQ(Cp1252ToUtf8(bytes), "(Kontextmenü) € „a“");
  EXPECT_EQ(Utf8ToCp1252("(Kontextmenü) € „a“"), bytes);
  // Every byte value must survive the round trip, also those to which code page 1252 assigns no
  // character.
  std::string all;
  for (int i = 0; i < 256; ++i)
    all += static_cast<char>(i);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, WritesQuestionMarksForWhatItCannotHold) {
  // The arrow is three bytes in UTF-8 but leaves one question mark.
  EXPECT_EQ(Utf8ToCp1252("a→b"), "a?b");
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");
}

TEST(Text, ControlCharactersAreShownEscaped) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"citycall.rst", "citycall.rst"},
      {"a\x1b[2Jb\rc.rst", "a\\x1B[2Jb\\x0Dc.rst"},
      {"tab\there\x7f", "tab\\x09here\\x7F"},
      {"C:\\x1B.rst", "C:\\\\x1B.rst"},  // a backslash of its own cannot pass for one
      {"Grüße", "Grüße"},                // UTF-8 stays as it is
  };
  for (const auto& c : cases)
    EXPECT_EQ(ControlsEscaped(c.text), c.shown) << c.text;
}

TEST(Text, NamesWithNumbersSortAsAPersonSortsThem) {
  // 05 and 5 are equal as numbers yet need a fixed order; 050a follows 50 because its letter
  // counts after the number.
  std::vector<std::string> names = {"Nr. 100",  "nr. 9",   "Nr. 50", "Arcor",
                                    "Nr. 050a", "Ärger 2", "Nr. 5",  "Nr. 05"};
  std::sort(names.begin(), names.end(), LessNaturally);
  // Letters beyond ASCII after them, as the names' order has always had them.
  EXPECT_EQ(names, (std::vector<std::string>{"Arcor", "Nr. 05", "Nr. 5", "nr. 9", "Nr. 50",
                                             "Nr. 050a", "Nr. 100", "Ärger 2"}));
}

}  // namespace
}  // namespace tarivo
