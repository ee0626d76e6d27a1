#pragma once

#include <map>
#include <string>

class QMenu;

namespace tarivo {

// The submenus of "Weitere Tarife", one for each folder of a ruleset collection, made as
// they are first asked for and sorted by name. Each scrolls instead of growing into
// columns wider than the screen when it holds more items than the screen is tall.
class RulesetSubmenus {
 public:
  explicit RulesetSubmenus(QMenu* top);

  // The menu of a submenu path ("Europa/Oesterreich"), made with its parents where
  // missing; the top menu for "".
  QMenu* MenuOf(const std::string& path);

 private:
  QMenu* top_;
  std::map<std::string, QMenu*> made_;
};

// Makes `menu` scroll when it is taller than the screen, as Qt's own styles do only on some
// platforms.
void MakeScrolling(QMenu* menu);

}  // namespace tarivo
