#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/ruleset_state.h"
#include "tariff/ruleset.h"

namespace tarivo::cli {

// The ruleset of the file at `path`, or an ArgumentError naming `option`, the file, the
// line and what is wrong.
std::shared_ptr<const Ruleset> ReadRulesetArgument(std::string_view option,
                                                   const std::string& path);

// The rulesets by which the amounts of the log at `log_file` are known in their currency:
// those `named` on the command line, then those of the folder "Tarife" beside the log, as
// the program keeps them in its data folder, then those that come with the programs. A
// file there that is refused is left out.
RulesetState RulesetsOfLog(const std::string& log_file,
                           std::vector<std::shared_ptr<const Ruleset>> named);

// Runs `tarivo-cli ruleset check FILE…`: for each file what is wrong, or its name,
// currency and rules. Exit status 1 when any file is refused.
int RunRuleset(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string RulesetUsage();

}  // namespace tarivo::cli
