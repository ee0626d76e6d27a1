#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarivo {

// The text of an INI file, with the rules of Windows profile files: a line "[name]" opens
// a section; "key=value" lines below it belong to it; section and key names are compared
// without regard to letter case; a value is the text after the first "=" with the blanks
// around it removed, cut to 1023 characters. Lines it does not understand are kept as they
// are.
class IniDocument {
 public:
  static constexpr size_t kMaxValueCharacters = 1023;

  IniDocument() = default;
  // `text` is UTF-8; lines end in CR LF or LF.
  static IniDocument Parse(std::string_view text);

  // The value of the first key of that name in the first section of that name.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Whether that value is longer than kMaxValueCharacters in the text (an edited file), so
  // that Value gives it cut: a path cut short names another file.
  bool ValueTooLong(std::string_view section, std::string_view key) const;
  // Replaces the value of an existing key in place; a new key goes to the end of its
  // section, a new section to the end of the text. Line breaks in `value` become blanks.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the section's header line and all its lines.
  void EraseSection(std::string_view section);
  bool HasSection(std::string_view section) const;
  // The names of all sections, in file order.
  std::vector<std::string> SectionNames() const;
  // A section's values as Value reads them, found once for all of its keys.
  using SectionValues = std::function<std::optional<std::string>(std::string_view key)>;
  // The values of the first section of that name, found once for all of its keys (none
  // when there is no such section). Valid while the document is not changed.
  SectionValues ValuesOf(std::string_view section) const;
  // Calls `visit` with the name and the values of every section in file order (of two
  // sections of one name, the values are the first one's): a file of thousands of sections
  // is read through without looking each up again for every key.
  void ForEachSection(
      const std::function<void(const std::string& name, const SectionValues& values)>& visit) const;

  // UTF-8, every line ended by CR LF.
  std::string Text() const;

 private:
  // One section: its header line as written and the lines below it up to the next header.
  struct Section {
    std::string header;
    std::vector<std::string> lines;
    bool erased = false;
  };
  // The first section of that name that is not erased, or nullptr.
  Section* FindSection(std::string_view section);
  const Section* FindSection(std::string_view section) const;

  // Lines before the first header.
  std::vector<std::string> preamble_;
  std::vector<Section> sections_;
  // For each name (folded), the indices of its sections in file order, erased ones dropped:
  // a phonebook of thousands of entries is read and written in linear time.
  std::unordered_map<std::u32string, std::vector<size_t>> by_name_;
};

// Reading of the value kinds of the settings file.
// An integer: decimal, or hexadecimal after "0x" when the text has more than two
// characters; a text that is no number gives the default.
int ReadIntegerValue(const std::optional<std::string>& value, int fallback);
// A boolean is an integer: 0 is false, any other number true.
bool ReadBoolValue(const std::optional<std::string>& value, bool fallback);

}  // namespace tarivo
