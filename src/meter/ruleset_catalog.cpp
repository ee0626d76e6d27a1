#include "meter/ruleset_catalog.h"

#include <algorithm>
#include <set>

#include "base/file_names.h"
#include "base/text.h"

namespace tarivo {
namespace {

// No ruleset is this long; a bigger file is refused unread.
constexpr size_t kLargestRulesetFile = 4 << 20;

}  // namespace

bool IsRulesetFileName(std::string_view name) {
  return name.size() > 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".rst");
}

RulesetReading ReadRulesetFile(FileSystem& files, const std::string& path) {
  const std::string name = FileNamePart(path);
  const FileSystem::ReadResult read = files.ReadFile(path);
  RulesetReading reading;
  if (!read.exists) {
    reading.reason = "die Datei gibt es nicht";
  } else if (!read.ok) {
    reading.reason = "die Datei lässt sich nicht lesen";
  } else if (read.bytes.size() > kLargestRulesetFile) {
    reading.reason = "die Datei ist größer als 4 MB";
  } else {
    return ReadRuleset(read.bytes, name);
  }
  reading.error = name + ", " + reading.reason;
  return reading;
}

void LoadRulesets(RulesetState& rulesets, PopupMenu& menu, FileSystem& files) {
  rulesets.Offered.clear();
  rulesets.Refusals.clear();
  std::set<std::string> seen;
  for (const std::string& folder : rulesets.Folders) {
    std::vector<std::string> names = files.ListFiles(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      if (!IsRulesetFileName(name) || !seen.insert(name).second)
        continue;
      RulesetReading reading = ReadRulesetFile(files, folder + name);
      if (reading.ruleset) {
        rulesets.Offered.push_back(std::make_shared<const Ruleset>(std::move(*reading.ruleset)));
      } else {
        rulesets.Refusals.push_back(std::move(reading.error));
      }
    }
  }
  std::stable_sort(rulesets.Offered.begin(), rulesets.Offered.end(),
                   [](const auto& a, const auto& b) { return LessIgnoreCase(a->name, b->name); });

  menu.RulesetItems.clear();
  for (const auto& ruleset : rulesets.Offered) {
    // An ampersand of the name is shown, not taken for a shortcut.
    std::string caption;
    for (char c : ruleset->name) {
      caption += c;
      if (c == '&')
        caption += '&';
    }
    menu.RulesetItems.emplace_back(caption);
  }
  menu.MnuWeitereTarife.Visible = !menu.RulesetItems.empty();
  menu.MnuWeitereTarife.Checked = false;
}

std::optional<size_t> OfferedRulesetIndex(const RulesetState& rulesets,
                                          std::string_view file_name) {
  for (size_t i = 0; i < rulesets.Offered.size(); ++i) {
    if (rulesets.Offered[i]->file_name == file_name)
      return i;
  }
  return std::nullopt;
}

std::string RefusedRulesetsMessage(const RulesetState& rulesets) {
  std::string text = rulesets.Refusals.size() == 1
                         ? "Eine Tarifdatei wurde nicht übernommen:\n"
                         : "Diese Tarifdateien wurden nicht übernommen:\n";
  for (const std::string& refusal : rulesets.Refusals)
    text += "\n" + refusal;
  text += "\n\nDie übrigen Tarife stehen unter „Weitere Tarife“ zur Wahl.";
  return text;
}

}  // namespace tarivo
