#pragma once

#include <ostream>

namespace tarivo {

// Flushes `out` and tells whether everything written to it reached its file; when it did
// not (a full disk, a closed pipe), says so on `err` under the program's name.
bool OutputReached(std::ostream& out, std::ostream& err, const char* program);

}  // namespace tarivo
