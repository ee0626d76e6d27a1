#include "ui/meter/ruleset_submenus.h"

#include <QApplication>
#include <QMenu>
#include <QProxyStyle>

namespace tarivo {
namespace {

class ScrollingMenuStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == QStyle::SH_Menu_Scrollable)
      return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

void MakeScrolling(QMenu* menu) {
  // One style for all such menus, made with the first and owned by the application.
  static ScrollingMenuStyle* const style = [] {
    auto* made = new ScrollingMenuStyle;
    made->setParent(qApp);
    return made;
  }();
  menu->setStyle(style);
}

RulesetSubmenus::RulesetSubmenus(QMenu* top) : top_(top) {
  MakeScrolling(top_);
}

QMenu* RulesetSubmenus::MenuOf(const std::string& path) {
  if (path.empty())
    return top_;
  if (const auto made = made_.find(path); made != made_.end())
    return made->second;
  const size_t slash = path.rfind('/');
  QMenu* parent = slash == std::string::npos ? top_ : MenuOf(path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // An ampersand of a folder's name is shown, not taken for a shortcut.
  QString caption = QString::fromStdString(name);
  caption.replace('&', "&&");
  QMenu* submenu = parent->addMenu(caption);
  submenu->setObjectName(QString::fromStdString("MnuTarifordner:" + path));
  MakeScrolling(submenu);
  made_.emplace(path, submenu);
  return submenu;
}

}  // namespace tarivo
