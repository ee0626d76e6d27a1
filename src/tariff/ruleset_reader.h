#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tariff/ruleset.h"

namespace tarivo {

// A ruleset file read: the tariff, or why it is refused.
struct RulesetReading {
  std::optional<Ruleset> ruleset;
  // When refused: the file, the line and what is wrong, in German:
  // "billig.rst, Zeile 7: „0,12“ ist kein Betrag (Zahlen mit Dezimalpunkt)".
  std::string error;
  // The same without the file's name: "Zeile 7: „0,12“ ist kein Betrag …".
  std::string reason;
};

// Reads the bytes of a ruleset file named `file_name` (without its folder). A file that is
// valid UTF-8 is read as such, any other as code page 1252. A ruleset with any fault is
// refused as a whole.
RulesetReading ReadRuleset(std::string_view bytes, std::string_view file_name);

}  // namespace tarivo
