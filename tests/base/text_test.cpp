#include <gtest/gtest.h>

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

TEST(Text, TruncatesWholeCharacters) {
  EXPECT_EQ(TruncateCharacters("Kanalbündelung", 9), "Kanalbünd");
  EXPECT_EQ(TruncateCharacters("abc", 62), "abc");
}

TEST(Cp1252, ConvertsBothWays) {
  const std::string bytes =
      "(Kontextmen\xFC) \x80 \x84"
      "a\x93";
  EXPECT_EQ(Cp1252ToUtf8(bytes), "(Kontextmenü) € „a“");
  EXPECT_EQ(Utf8ToCp1252("(Kontextmenü) € „a“"), bytes);
  std::string all;
  for (int i = 0; i < 256; ++i)
    all += static_cast<char>(i);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, WritesQuestionMarksForWhatItCannotHold) {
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

}  // namespace
}  // namespace tarivo
