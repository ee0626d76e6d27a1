#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ini_document.h"

namespace tarivo {

// The section of the settings file that keeps the windows' places and sizes.
inline constexpr const char* kFenster = "Fenster";

class FileSystem;

// The settings file on disk, in code page 1252 with CR LF line ends. Every write reads the
// file, changes it and replaces it as one step, so a write that fails or is cut short by the
// death of the program leaves the file as the last write left it.
class IniFile {
 public:
  IniFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // The whole file in one read; an empty document when it does not exist; nullopt when it
  // exists but cannot be read.
  std::optional<IniDocument> Read() const;
  // Writes one key; false when the file could not be read or written.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool EraseSection(std::string_view section);
  // Replaces the whole file by `document` in one step (new file beside it, flushed,
  // renamed over the old one), readable by its owner only; false, with the old file kept,
  // when it cannot be written.
  bool Write(const IniDocument& document);

 private:
  template <typename Change>
  bool Rewrite(Change change);

  FileSystem& files_;
  std::string path_;
};

}  // namespace tarivo
