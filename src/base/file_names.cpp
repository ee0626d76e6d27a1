/*
 * Cuts a path text in two at its last "/" and swaps extensions; folder and file name, joined, give
 * the path back.
 */
#include "base/file_names.h"

namespace tarivo {
namespace {

// Where the file name part of a path begins.
size_t FileNameStart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string FolderOfPath(std::string_view path) {
  return std::string(path.substr(0, FileNameStart(path)));
}

std::string FileNamePart(std::string_view path) {
  return std::string(path.substr(FileNameStart(path)));
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const size_t dot = path.rfind('.');
  // A dot before the last "/" belongs to a folder, so "a.b/c" counts as having no extension.
  const bool has_extension = dot != std::string_view::npos && dot >= FileNameStart(path);
  std::string result(has_extension ? path.substr(0, dot) : path);
  result += extension;
  return result;
}

}  // namespace tarivo
