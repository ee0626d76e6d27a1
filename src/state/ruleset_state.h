#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tariff/ruleset.h"

namespace tarivo {

// The tariffs of ruleset files found at start: offered in the zone menu's "Weitere Tarife"
// (the items of PopupMenu::RulesetItems, in this order) and metered like a zone.
struct RulesetState {
  // Where the files are looked for, in this order; of two files of one name the first
  // found counts: the program's data folder before the rulesets installed with it.
  std::vector<std::string> Folders;
  std::vector<std::shared_ptr<const Ruleset>> Offered;  // sorted by name
  // Why each refused file is not offered, one message a file.
  std::vector<std::string> Refusals;
};

}  // namespace tarivo
