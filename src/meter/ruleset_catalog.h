#pragma once

#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "state/popup_menu.h"
#include "state/ruleset_state.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {

// Whether a file name is that of a ruleset: it ends in ".rst", in any letter case.
bool IsRulesetFileName(std::string_view name);

// Reads the ruleset file at `path`. A file that is missing, cannot be read or is larger
// than any ruleset (4 MB) is refused as a faulty one is, with its reason.
RulesetReading ReadRulesetFile(FileSystem& files, const std::string& path);

// Reads every ruleset file of `rulesets.Folders` and of their subfolders (a collection
// comes as a folder per country): the accepted ones become the offered tariffs, each known
// by its path inside the folder ("oesterreich/lokal.rst"), sorted by subfolder and name,
// each with its item in `menu`'s "Weitere Tarife" and a submenu per subfolder; every
// refused one leaves its message in `rulesets.Refusals`. The submenu shows when any is
// offered.
void LoadRulesets(RulesetState& rulesets, PopupMenu& menu, FileSystem& files);

// The submenu path of a ruleset offered from a subfolder ("Europa/Oesterreich"), "" for
// one at the top of "Weitere Tarife".
std::string RulesetSubmenuOf(const Ruleset& ruleset);

// The index in `rulesets.Offered` of the ruleset read from the file `file_name`.
std::optional<size_t> OfferedRulesetIndex(const RulesetState& rulesets, std::string_view file_name);

// The message shown at start when rulesets were refused, naming each with its fault.
std::string RefusedRulesetsMessage(const RulesetState& rulesets);

}  // namespace tarivo
