// The INI reader and writer on any text: reading, changing and writing it back never fails
// and gives a text that reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tarivo::IniDocument document = tarivo::IniDocument::Parse(text);
  for (const std::string& section : document.SectionNames()) {
    for (const char* key : {"0", "1", "Zone", "Einheiten"}) {
      const auto value = document.Value(section, key);
      (void)tarivo::ReadIntegerValue(value, 0);
      (void)tarivo::ReadBoolValue(value, true);
    }
  }
  document.Set("Konfiguration", "Ver", text.substr(0, 40));
  document.Set(text.substr(0, 16), "0", "wert");
  const tarivo::IniDocument again = tarivo::IniDocument::Parse(document.Text());
  if (again.Value("Konfiguration", "Ver") != document.Value("Konfiguration", "Ver"))
    __builtin_trap();
  document.EraseSection(text.substr(0, 16));
  return 0;
}
