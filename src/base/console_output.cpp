/*
 * Checks the stream only after flushing, because buffered writes can fail that late.
 */
#include "base/console_output.h"

namespace tarivo {

bool OutputReached(std::ostream& out, std::ostream& err, const char* program) {
  out.flush();
  if (out)
    return true;
  err << program << ": Die Ausgabe konnte nicht geschrieben werden.\n";
  return false;
}

}  // namespace tarivo
