/*
 * Finds a connection's settings and turns numeric settings kept as text into numbers, with a
 * fallback for unusable text.
 */
#include "settings/settings.h"

#include "base/number_format.h"
#include "base/text.h"

namespace tarivo {

// The pointer leads into settings.Connections and is valid only until that vector changes.
const ConnectionSettings* FindConnection(const Settings& settings, const std::string& name) {
  for (const ConnectionSettings& connection : settings.Connections) {
    if (EqualsIgnoreCase(connection.Name, name))
      return &connection;
  }
  return nullptr;
}

int WholeNumberOr(const std::string& text, int fallback) {
  return ParseWholeNumber(text).value_or(fallback);
}

int CityPlusAllowance(const Settings& settings) {
  static const int kDefault = WholeNumberOr(Settings().Einheiten, 0);
  return WholeNumberOr(settings.Einheiten, kDefault);
}

std::optional<int> GridRowHeight(const Settings& settings) {
  const int height = WholeNumberOr(settings.GridHeight, 0);
  // A negative height such as "-5" also gives the automatic one.
  return height > 0 ? std::optional<int>(height) : std::nullopt;
}

bool EndsWithConnection(const std::string& close_app) {
  return close_app == "1";
}

}  // namespace tarivo
