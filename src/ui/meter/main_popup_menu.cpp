#include "ui/meter/main_popup_menu.h"

#include <QActionGroup>
#include <algorithm>
#include <utility>

#include "dial/auto_hang_up.h"
#include "dial/dial_entry.h"
#include "log/log_files.h"
#include "meter/window_commands.h"
#include "meter/zone_selection.h"
#include "program/core.h"
#include "ui/meter/ruleset_submenus.h"

namespace tarivo {
namespace {

// A menu text without its shortcut's "&"; a shown "&" ("&&") stays.
QString WithoutShortcut(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
      continue;
    plain += text[i];
    if (text[i] == '&' && i + 1 < text.size())
      plain += text[++i];
  }
  return plain;
}

// A menu caption with one mnemonic: Qt's menus and the D-Bus menus of trays know one per
// item ("&Ser&vicenummern" would show a literal "&" there). Of several, the last is kept;
// "&&" stays a written ampersand.
QString MenuText(const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  qsizetype last = -1;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&') {
      if (text[i + 1] != '&')
        last = i;
      ++i;
    }
  }
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
      result += "&&";
      ++i;
    } else if (text[i] != '&' || i == last) {
      result += text[i];
    }
  }
  return result;
}

}  // namespace

MainPopupMenu::MainPopupMenu(Core& core, MainMenuWindowActions actions, QWidget* parent)
    : QObject(parent), core_(core), actions_(std::move(actions)), menu_(new QMenu(parent)) {
  menu_->setObjectName("MnuPopUp");
  connect(menu_, &QMenu::aboutToShow, this, [this] {
    // Log files written meanwhile by another program (tarivo-cli rate --log) are offered.
    core_.log_writer().RebuildLogFileList();
    if (Stale())
      Rebuild();
  });
  Rebuild();
}

void MainPopupMenu::FollowModel() {
  if (Stale())
    RebuildLater();
}

bool MainPopupMenu::Stale() const {
  return !built_menu_ || *built_menu_ != core_.state().Menu ||
         built_menu_detached_ != core_.state().Window.TrayMenuDetached;
}

// Actions are deleted and made anew, which must not happen under a running handler of one
// of them (its modal window runs an event loop), nor while the menu is open: a change found
// while drawing is applied from the event loop once neither holds. The next drawing asks
// again otherwise.
void MainPopupMenu::RebuildLater() {
  if (rebuild_pending_)
    return;
  rebuild_pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        rebuild_pending_ = false;
        if (!actions_.handler_running() && !menu_->isVisible())
          Rebuild();
      },
      Qt::QueuedConnection);
}

void MainPopupMenu::Rebuild() {
  built_menu_ = core_.state().Menu;
  built_menu_detached_ = core_.state().Window.TrayMenuDetached;
  menu_->clear();
  // clear() leaves the submenus and the radio groups, which belong to the menu.
  const QObjectList children = menu_->children();
  for (QObject* child : children) {
    if (qobject_cast<QMenu*>(child) || qobject_cast<QActionGroup*>(child))
      delete child;
  }
  // While a modal window is open the menu is detached: it shows nothing.
  if (core_.state().Window.TrayMenuDetached)
    return;
  const PopupMenu& model = core_.state().Menu;
  AddDialAndMeterItems(model);
  AddLogItems(model);
  menu_->addSeparator();
  AddZoneItems(model);
  AddSpecialTariffItems(model);
  menu_->addSeparator();
  AddProgramItems(model);
}

QAction* MainPopupMenu::AddMenuItem(QMenu* menu, const MenuItemState& item,
                                    std::function<void()> handler) {
  QAction* action = menu->addAction(MenuText(item.Caption));
  action->setEnabled(item.Enabled);
  action->setVisible(item.Visible);
  connect(action, &QAction::triggered, this, [this, handler] { actions_.handle(handler); });
  return action;
}

QAction* MainPopupMenu::AddCheckableItem(QMenu* menu, const MenuItemState& item,
                                         std::function<void()> handler) {
  QAction* action = AddMenuItem(menu, item, std::move(handler));
  action->setCheckable(true);
  action->setChecked(item.Checked);
  return action;
}

QMenu* MainPopupMenu::AddSubmenu(const MenuItemState& item, bool checkable) {
  QMenu* submenu = menu_->addMenu(MenuText(item.Caption));
  submenu->setEnabled(item.Enabled);
  if (checkable) {
    submenu->menuAction()->setCheckable(true);
    submenu->menuAction()->setChecked(item.Checked);
  }
  return submenu;
}

// "Verbinden" with the phonebook (or "Verbindung beenden" while connected), the meter's
// start by hand and the automatic hang-up.
void MainPopupMenu::AddDialAndMeterItems(const PopupMenu& model) {
  if (model.DialMenuItemPlaced) {
    QMenu* dial = AddSubmenu(model.DialMenuItem, false);
    if (!model.DialEntryItems.empty())
      AddDialEntries(dial, 0, model.DialEntryItems.size() - 1);
  } else if (model.HangUpMenuItemPlaced) {
    AddMenuItem(menu_, model.HangUpMenuItem, [this] { core_.HangUpAll(); });
  }
  AddMenuItem(menu_, model.MnuManuellStarten,
              [this] { core_.BtnStartStopClick(StartStopSender::MenuItem); });
  AddCheckableItem(menu_, model.MnuAutoHang, [this] {
    MnuAutoHangClick(core_.state().Menu, core_.state().Dial, core_.services());
  });
  AddMenuItem(menu_, model.MnuTarifbersicht, actions_.show_tariff_overview);
  AddMenuItem(menu_, model.MnuDatenmenge, actions_.show_data);
}

// The phonebook's entries `first` to `last` in `menu`. A long phonebook comes in submenus of
// at most forty items, each named by its first and last entry, and submenus of those as
// needed: a menu of thousands would not fit the screen, and every item added to a menu
// looks through the items it has. A submenu's items are made when it is first shown (a
// D-Bus tray asks for it the same way), so that tens of thousands of entries cost the
// window's start only the few submenus of the top.
void MainPopupMenu::AddDialEntries(QMenu* menu, size_t first, size_t last) {
  constexpr size_t kItemsPerMenu = 40;
  const std::vector<MenuItemState>& entries = core_.state().Menu.DialEntryItems;
  if (entries.empty() || first >= entries.size())
    return;  // the phonebook shrank since the menu was made: it is made anew
  last = std::min(last, entries.size() - 1);
  const size_t count = last - first + 1;
  if (count <= kItemsPerMenu) {
    for (size_t i = first; i <= last; ++i) {
      AddMenuItem(menu, entries[i], [this, i] {
        DialEntry(core_.state().Dial, core_.state().Settings, core_.services(), i);
      });
    }
    return;
  }
  size_t per_submenu = kItemsPerMenu;
  while (count > per_submenu * kItemsPerMenu)
    per_submenu *= kItemsPerMenu;
  MakeScrolling(menu);
  for (size_t begin = first; begin <= last; begin += per_submenu) {
    const size_t end = std::min(last, begin + per_submenu - 1);
    QMenu* submenu = menu->addMenu(WithoutShortcut(MenuText(entries[begin].Caption)) + " – " +
                                   WithoutShortcut(MenuText(entries[end].Caption)));
    MakeScrolling(submenu);
    connect(submenu, &QMenu::aboutToShow, this, [this, submenu, begin, end] {
      if (submenu->isEmpty())
        AddDialEntries(submenu, begin, end);
    });
  }
}

// The log file management with one radio item per log file, and the viewer.
void MainPopupMenu::AddLogItems(const PopupMenu& model) {
  QMenu* logs = AddSubmenu(model.MnuLogDateien, false);
  AddMenuItem(logs, model.MnuAnalyzer,
              [this] { MnuAnalyzerClick(core_.state().Settings, core_.services()); });
  AddMenuItem(logs, model.MnuNewLog, actions_.new_log);
  auto* log_group = new QActionGroup(logs);
  for (size_t i = 0; i < model.LogFileItems.size(); ++i) {
    log_group->addAction(AddCheckableItem(logs, model.LogFileItems[i],
                                          [this, i] { core_.log_writer().SelectLogFile(i); }));
  }
  AddMenuItem(menu_, model.MnuLogDatei, actions_.show_log);
}

// The zones of the zone table, in the menu or its service submenu, and the rulesets: one
// radio group over all of them.
void MainPopupMenu::AddZoneItems(const PopupMenu& model) {
  auto* zone_group = new QActionGroup(menu_);
  const auto zone_item = [&](QMenu* menu, Zone zone) {
    zone_group->addAction(AddCheckableItem(menu, model.ZoneItem(zone), [this, zone] {
      MnuCityZoneClick(core_.state().Menu, core_.state().Display, zone);
    }));
  };
  for (const ZoneRow& row : ZoneRows()) {
    if (row.menu_place == ZoneMenuPlace::Main)
      zone_item(menu_, row.zone);
  }
  QMenu* service = AddSubmenu(model.MnuService, true);
  for (const ZoneRow& row : ZoneRows()) {
    if (row.menu_place == ZoneMenuPlace::Service)
      zone_item(service, row.zone);
  }
  if (!model.MnuWeitereTarife.Visible)
    return;
  QMenu* rulesets = AddSubmenu(model.MnuWeitereTarife, true);
  rulesets->setObjectName("MnuWeitereTarife");
  // The submenus of the folders first, in the order of the items (by folder, then name).
  RulesetSubmenus submenus(rulesets);
  for (const std::string& path : model.RulesetSubmenus)
    submenus.MenuOf(path);
  for (size_t i = 0; i < model.RulesetItems.size(); ++i) {
    QMenu* menu = submenus.MenuOf(i < model.RulesetSubmenus.size() ? model.RulesetSubmenus[i] : "");
    zone_group->addAction(AddCheckableItem(menu, model.RulesetItems[i], [this, i] {
      MnuRulesetClick(core_.state().Menu, core_.state().Display, core_.state().Rulesets, i);
    }));
  }
}

void MainPopupMenu::AddSpecialTariffItems(const PopupMenu& model) {
  QMenu* special = AddSubmenu(model.MnuSonder, true);
  const std::pair<const MenuItemState*, SpecialTariff> specials[] = {
      {&model.MnuCityWeekend, SpecialTariff::CityWeekend},
      {&model.MnuCityPlus, SpecialTariff::CityPlus},
      {&model.MnuBuendelung, SpecialTariff::Buendelung}};
  for (const auto& [item, which] : specials) {
    const SpecialTariff option = which;
    AddCheckableItem(special, *item,
                     [this, option] { ToggleSpecialTariff(core_.state().Menu, option); });
  }
}

// The options, the help, minimizing and the end.
void MainPopupMenu::AddProgramItems(const PopupMenu& model) {
  AddMenuItem(menu_, model.MnuKonfigurieren, actions_.show_options);
  AddMenuItem(menu_, model.MnuBudget, actions_.show_budget);
  QMenu* help = AddSubmenu(model.MnuHelp, false);
  AddMenuItem(help, model.MnuAnleitung, [this] {
    MnuTarivoTxtClick(core_.state().ProgramFolder, core_.state().Startup, core_.services());
  });
  AddMenuItem(help, model.MnuFAQ, [this] {
    MnuFAQClick(core_.state().ProgramFolder, core_.state().Startup, core_.services());
  });
  QAction* minimize = AddMenuItem(menu_, model.MnuMinimieren, [this] {
    MnuMinimierenClick(core_.state().Window, core_.state().Menu);
  });
  if (model.MnuMinimierenIsDefault)
    menu_->setDefaultAction(minimize);
  AddMenuItem(menu_, model.MnuBeenden, actions_.close);
}

}  // namespace tarivo
