#pragma once

#include <string>

namespace tarivo {

// The program's data folder, ending in "/": the folder of the running executable when it
// may be written (a build tree, a portable copy), otherwise the user's data folder for the
// program ($XDG_DATA_HOME/Tarivo or ~/.local/share/Tarivo), created when missing.
std::string DataFolder();

}  // namespace tarivo
