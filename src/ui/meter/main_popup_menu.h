#pragma once

#include <QMenu>
#include <QObject>
#include <functional>
#include <optional>

#include "state/popup_menu.h"

namespace tarivo {

class Core;

// What the main window does for the menu's items that open its windows or end the
// program, and how it runs a core handler (then draws what it changed).
struct MainMenuWindowActions {
  std::function<void(const std::function<void()>&)> handle;
  // True while a handler runs (its modal window runs an event loop meanwhile).
  std::function<bool()> handler_running;
  std::function<void()> show_tariff_overview;
  std::function<void()> show_data;
  std::function<void()> show_budget;
  std::function<void()> show_options;
  std::function<void()> show_log;
  std::function<void()> new_log;
  std::function<void()> close;
};

// The window's and the tray's pop-up menu, made from the core's menu model: one action per
// item of the model, enabled, checked and shown as the model says, each running its core
// handler. The menu is made anew as soon as the model changes, not when it opens: a D-Bus
// tray asks for the whole menu before it shows it.
class MainPopupMenu final : public QObject {
  Q_OBJECT

 public:
  // `core` must outlive the menu; `parent` owns it.
  MainPopupMenu(Core& core, MainMenuWindowActions actions, QWidget* parent);

  QMenu* menu() const { return menu_; }
  // Makes the menu anew from the event loop when the model changed since it was made.
  void FollowModel();

 private:
  bool Stale() const;
  void RebuildLater();
  void Rebuild();
  // The parts of the menu, from its model, top down.
  void AddDialAndMeterItems(const PopupMenu& model);
  void AddDialEntries(QMenu* menu, size_t first, size_t last);
  void AddLogItems(const PopupMenu& model);
  void AddZoneItems(const PopupMenu& model);
  void AddSpecialTariffItems(const PopupMenu& model);
  void AddProgramItems(const PopupMenu& model);
  // An item of the model whose choice runs `handler` through the window's handle.
  QAction* AddMenuItem(QMenu* menu, const MenuItemState& item, std::function<void()> handler);
  QAction* AddCheckableItem(QMenu* menu, const MenuItemState& item, std::function<void()> handler);
  // A submenu of the pop-up menu, marked like a radio item when `checkable`.
  QMenu* AddSubmenu(const MenuItemState& item, bool checkable);

  Core& core_;
  MainMenuWindowActions actions_;
  QMenu* menu_;
  // The model the actions were last made from, and whether the menu was detached then.
  std::optional<PopupMenu> built_menu_;
  bool built_menu_detached_ = false;
  bool rebuild_pending_ = false;
};

}  // namespace tarivo
