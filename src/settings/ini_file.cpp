/*
 * Moves the settings document between disk and memory, as code page 1252 bytes there and UTF-8
 * here. Single changes pass through Rewrite, which reads the file afresh and hands the changed
 * document to Write; nothing is cached between calls.
 */
#include "settings/ini_file.h"

#include "base/cp1252.h"
#include "platform/file_system.h"

namespace tarivo {

std::optional<IniDocument> IniFile::Read() const {
  const FileSystem::ReadResult file = files_.ReadFile(path_);
  if (!file.exists)
    return IniDocument();
  if (!file.ok)
    return std::nullopt;
  return IniDocument::Parse(Cp1252ToUtf8(file.bytes));
}

template <typename Change>
bool IniFile::Rewrite(Change change) {
  // A missing file counts as empty and the change goes ahead; an unreadable one ends here, its
  // contents untouched.
  std::optional<IniDocument> document = Read();
  if (!document)
    return false;
  change(*document);
  return Write(*document);
}

bool IniFile::Write(const IniDocument& document) {
  // The file holds scrambled passwords: it is readable by its owner only.
  return files_.ReplaceFile(path_, Utf8ToCp1252(document.Text()), true);
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return Rewrite([&](IniDocument& document) { document.Set(section, key, value); });
}

bool IniFile::EraseSection(std::string_view section) {
  return Rewrite([&](IniDocument& document) { document.EraseSection(section); });
}

}  // namespace tarivo
