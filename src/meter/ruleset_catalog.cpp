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
  const FileSystem::ReadResult read = files.ReadFileUpTo(path, kLargestRulesetFile);
  RulesetReading reading;
  if (!read.exists) {
    reading.reason = "die Datei gibt es nicht";
  } else if (read.too_large) {
    reading.reason = "die Datei ist größer als 4 MB";
  } else if (!read.ok) {
    reading.reason =
        "die Datei lässt sich nicht lesen (keine gewöhnliche Datei oder keine "
        "Leserechte)";
  } else {
    return ReadRuleset(read.bytes, name);
  }
  reading.error = name + ", " + reading.reason;
  return reading;
}

namespace {

// Subfolders deeper than a collection's (country, then provider) are not looked into, so
// that a link back up cannot lead round in circles.
constexpr int kDeepestRulesetFolder = 3;

// Reads the ruleset files of `folder` and, below it, of its subfolders; `relative` is the
// path of `folder` from the ruleset folder ("" or "Oesterreich/"). Of two files of one
// path the first found counts.
void LoadRulesetFolder(RulesetState& rulesets, FileSystem& files, const std::string& folder,
                       const std::string& relative, int depth, std::set<std::string>& seen) {
  std::vector<std::string> names = files.ListFiles(folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!IsRulesetFileName(name) || !seen.insert(relative + name).second)
      continue;
    RulesetReading reading = ReadRulesetFile(files, folder + name);
    if (reading.ruleset) {
      reading.ruleset->file_name = relative + name;
      rulesets.Offered.push_back(std::make_shared<const Ruleset>(std::move(*reading.ruleset)));
    } else {
      rulesets.Refusals.push_back(relative + reading.error);
    }
  }
  if (depth >= kDeepestRulesetFolder)
    return;
  for (const std::string& subfolder : files.ListFolders(folder)) {
    LoadRulesetFolder(rulesets, files, folder + subfolder + "/", relative + subfolder + "/",
                      depth + 1, seen);
  }
}

// The menu caption of a ruleset's name: an ampersand is shown, not taken for a shortcut;
// a name too long for a menu is cut.
std::string RulesetCaption(const std::string& name) {
  constexpr size_t kLongestCaption = 60;
  const std::string shown(TruncateCharacters(name, kLongestCaption));
  std::string caption;
  for (char c : shown) {
    caption += c;
    if (c == '&')
      caption += '&';
  }
  return shown.size() < name.size() ? caption + "…" : caption;
}

}  // namespace

std::string RulesetSubmenuOf(const Ruleset& ruleset) {
  const size_t slash = ruleset.file_name.rfind('/');
  return slash == std::string::npos ? std::string() : ruleset.file_name.substr(0, slash);
}

void LoadRulesets(RulesetState& rulesets, PopupMenu& menu, FileSystem& files) {
  rulesets.Offered.clear();
  rulesets.Refusals.clear();
  std::set<std::string> seen;
  for (const std::string& folder : rulesets.Folders)
    LoadRulesetFolder(rulesets, files, folder, "", 0, seen);
  // By submenu, then by name.
  std::stable_sort(rulesets.Offered.begin(), rulesets.Offered.end(),
                   [](const auto& a, const auto& b) {
                     const std::string folder_a = RulesetSubmenuOf(*a);
                     const std::string folder_b = RulesetSubmenuOf(*b);
                     if (folder_a != folder_b)
                       return LessNaturally(folder_a, folder_b);
                     return LessNaturally(a->name, b->name);
                   });

  menu.RulesetItems.clear();
  menu.RulesetSubmenus.clear();
  const auto& offered = rulesets.Offered;
  for (size_t i = 0; i < offered.size(); ++i) {
    const std::string submenu = RulesetSubmenuOf(*offered[i]);
    // Items of one name in one submenu show their file's name beside it.
    const auto same_name = [&](size_t j) {
      return j < offered.size() && j != i && offered[j]->name == offered[i]->name &&
             RulesetSubmenuOf(*offered[j]) == submenu;
    };
    std::string caption = RulesetCaption(offered[i]->name);
    if (same_name(i - 1) || same_name(i + 1))
      caption += " (" + FileNamePart(offered[i]->file_name) + ")";
    menu.RulesetItems.emplace_back(caption);
    menu.RulesetSubmenus.push_back(submenu);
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
