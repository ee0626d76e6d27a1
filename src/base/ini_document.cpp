/*
 * Holds an INI text as its lines, so that a changed document can be written back with its
 * comments, blank lines and unknown entries in place. Parse sorts the lines into a preamble and
 * sections, and by_name_ leads from a case-folded name to the indices of its sections in
 * sections_. Lookups and changes go through FindSection or that index and take the first section
 * still listed under a name. Keys are not indexed: each lookup parses the lines of its section
 * again. ReadIntegerValue and ReadBoolValue then turn a looked-up text into a number or a flag,
 * with a fallback.
 */
#include "base/ini_document.h"

#include <climits>
#include <cstdlib>

#include "base/number_format.h"
#include "base/text.h"

namespace tarivo {
namespace {

// The name of a section header line, or nullopt for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[')
    return std::nullopt;
  // A header without its "]" still counts and runs to the end of the line; text after the "]" is
  // left out of the name.
  const size_t close = trimmed.find(']');
  return Trim(
      trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// Splits at the first "=", so "a = b=c" gives the key "a" and the value "b=c". Both are views into
// `line` and last no longer than it does.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    return std::nullopt;
  const std::string_view key = Trim(line.substr(0, equals));
  if (key.empty() || key.front() == ';')
    return std::nullopt;
  return KeyLine{key, Trim(line.substr(equals + 1))};
}

// A line break inside a value would come back as a separate line at the next Parse, perhaps as a
// header or another key, so each such character becomes a blank.
std::string OneLine(std::string_view value) {
  std::string line(value);
  for (char& c : line) {
    if (c == '\r' || c == '\n' || c == '\0')
      c = ' ';
  }
  return line;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (const auto name = HeaderName(line)) {
      // The index is taken before the section is appended, so it is the position the section is
      // about to get. A repeated name adds a further index to the same list.
      document.by_name_[FoldCase(*name)].push_back(document.sections_.size());
      document.sections_.push_back({std::string(line), {}, false});
    } else if (document.sections_.empty()) {
      document.preamble_.emplace_back(line);
    } else {
      document.sections_.back().lines.emplace_back(line);
    }
    // Without a final line feed this moves past the end of the text and ends the loop; with one,
    // no extra empty line arises.
    start = end + 1;
  }
  return document;
}

// The pointer leads into sections_, so it is invalid once Set has appended a section.
IniDocument::Section* IniDocument::FindSection(std::string_view section) {
  const auto found = by_name_.find(FoldCase(section));
  return found == by_name_.end() || found->second.empty() ? nullptr
                                                          : &sections_[found->second.front()];
}

const IniDocument::Section* IniDocument::FindSection(std::string_view section) const {
  return const_cast<IniDocument*>(this)->FindSection(section);
}

bool IniDocument::HasSection(std::string_view section) const {
  return FindSection(section) != nullptr;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) {
    if (!section.erased)
      names.emplace_back(*HeaderName(section.header));
  }
  return names;
}

namespace {

// The first line with the key wins. "key=" gives an empty string, which differs from the nullopt
// of an absent key.
std::optional<std::string> ValueOfLines(const std::vector<std::string>& lines, std::string_view key,
                                        bool cut = true) {
  for (const std::string& line : lines) {
    const auto entry = ParseKeyLine(line);
    if (entry && EqualsIgnoreCase(entry->key, key)) {
      return std::string(cut ? TruncateCharacters(entry->value, IniDocument::kMaxValueCharacters)
                             : entry->value);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found)
    return std::nullopt;
  return ValueOfLines(found->lines, key);
}

// Reads the value uncut, because Value has already shortened it and could not show the excess.
bool IniDocument::ValueTooLong(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  const std::optional<std::string> whole =
      found ? ValueOfLines(found->lines, key, false) : std::nullopt;
  return whole && CharacterCount(*whole) > kMaxValueCharacters;
}

// The returned function keeps a pointer to the section and searches its lines at each call, so it
// must not outlive the document or be used after Set has added a section.
IniDocument::SectionValues IniDocument::ValuesOf(std::string_view section) const {
  const Section* found = FindSection(section);
  if (!found)
    return [](std::string_view) { return std::optional<std::string>(); };
  return [found](std::string_view key) { return ValueOfLines(found->lines, key); };
}

// With "[A]" holding x=1 and a later "[a]" holding x=2, both are visited under their own spelling,
// and x reads 1 both times, as Value would give it.
void IniDocument::ForEachSection(
    const std::function<void(const std::string& name, const SectionValues& values)>& visit) const {
  for (const Section& section : sections_) {
    if (section.erased)
      continue;
    const std::string name(*HeaderName(section.header));
    // The first section of the name holds its values; mostly it is this one.
    const auto named = by_name_.find(FoldCase(name));
    const Section& first = named != by_name_.end() && !named->second.empty()
                               ? sections_[named->second.front()]
                               : section;
    visit(name, [&first](std::string_view key) { return ValueOfLines(first.lines, key); });
  }
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + OneLine(value);
  Section* found = FindSection(section);
  if (!found) {
    by_name_[FoldCase(section)].push_back(sections_.size());
    sections_.push_back({"[" + std::string(section) + "]", {std::move(line)}, false});
    return;
  }
  std::vector<std::string>& lines = found->lines;
  // For the lines "a=1", "", "" this ends at 1, so the new key lands directly below "a=1"; with
  // only blank lines it stays 0, directly below the header.
  size_t after_content = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto entry = ParseKeyLine(lines[i]);
    if (entry && EqualsIgnoreCase(entry->key, key)) {
      lines[i] = std::move(line);
      return;
    }
    if (!Trim(lines[i]).empty())
      after_content = i + 1;
  }
  // A new key follows the section's last line that is not blank, so that the blank lines
  // before the next header stay there.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after_content), std::move(line));
}

// The section is only marked, since removing it from sections_ would shift the indices held in
// by_name_. A later section of the same name becomes the one that lookups find.
void IniDocument::EraseSection(std::string_view section) {
  const auto found = by_name_.find(FoldCase(section));
  if (found == by_name_.end() || found->second.empty())
    return;
  Section& erased = sections_[found->second.front()];
  erased.erased = true;
  erased.lines.clear();
  found->second.erase(found->second.begin());
}

// Every line ends in CR LF, whatever line ends were read.
std::string IniDocument::Text() const {
  std::string text;
  const auto add = [&text](const std::string& line) {
    text += line;
    text += "\r\n";
  };
  for (const std::string& line : preamble_)
    add(line);
  for (const Section& section : sections_) {
    if (section.erased)
      continue;
    add(section.header);
    for (const std::string& line : section.lines)
      add(line);
  }
  return text;
}

int ReadIntegerValue(const std::optional<std::string>& value, int fallback) {
  if (!value)
    return fallback;
  const std::string_view text = *value;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    long long number = 0;
    for (char c : text.substr(2)) {
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return fallback;
      }
      number = number * 16 + digit;
      // Checked after each digit, so the 64-bit number cannot overflow however long the text is,
      // while leading zeros do no harm.
      if (number > 0xFFFFFFFFLL)
        return fallback;
    }
    // Eight hexadecimal digits are a 32-bit pattern: 0xFFFFFFFF is -1.
    return static_cast<int>(static_cast<uint32_t>(number));
  }
  return ParseWholeNumber(text).value_or(fallback);
}

bool ReadBoolValue(const std::optional<std::string>& value, bool fallback) {
  return ReadIntegerValue(value, fallback ? 1 : 0) != 0;
}

}  // namespace tarivo
