/*
 * Builds a date-time value from its parts for the tests and throws when they name none.
 */
#include "support/meter_world.h"

#include <stdexcept>

namespace tarivo::testing {

DateTime At(int year, int month, int day, int hour, int minute, int second) {
  auto value = EncodeDateTime(year, month, day, hour, minute, second);
  if (!value)
    throw std::invalid_argument("no such date-time");
  return *value;
}

}  // namespace tarivo::testing
