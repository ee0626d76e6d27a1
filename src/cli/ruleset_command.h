#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tariff/ruleset.h"

namespace tarivo::cli {

// The ruleset of the file at `path`, or an ArgumentError naming `option`, the file, the
// line and what is wrong.
std::shared_ptr<const Ruleset> ReadRulesetArgument(std::string_view option,
                                                   const std::string& path);

// Runs `tarivo-cli ruleset check FILE…`: for each file what is wrong, or its name,
// currency and rules. Exit status 1 when any file is refused.
int RunRuleset(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string RulesetUsage();

}  // namespace tarivo::cli
