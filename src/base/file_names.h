#pragma once

#include <string>
#include <string_view>

namespace tarivo {

// Path texts of the program's files. Only "/" separates folders; a name's extension is
// what follows the last "." of its file name part.

// The folder part of a path, ending in "/" ("" for a bare file name).
std::string FolderOfPath(std::string_view path);
// The file name part of a path, without its folder.
std::string FileNamePart(std::string_view path);
// The path with the extension of its file name replaced by `extension` (which brings its
// own "."), or with `extension` added when the name has none: "logs/abc.txt" -> "logs/abc.LOG".
std::string WithExtension(std::string_view path, std::string_view extension);

}  // namespace tarivo
