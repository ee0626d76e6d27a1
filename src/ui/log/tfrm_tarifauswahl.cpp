/*
 * Builds a tree with one tickable item per offered ruleset, nested under items for its folders,
 * and reads the ticks back on request. The constructor gets each folder from FolderItem, ticks
 * what was chosen before and records the rulesets' items in items_. That list runs parallel to
 * offered_, so an index means the same ruleset in both, which Chosen relies on. The ticks live
 * only in the tree.
 */
#include "ui/log/tfrm_tarifauswahl.h"

#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "base/file_names.h"
#include "meter/ruleset_catalog.h"
#include "ui_tfrm_tarifauswahl.h"

namespace tarivo {

TFrmTarifauswahl::TFrmTarifauswahl(const std::vector<std::shared_ptr<const Ruleset>>& offered,
                                   const std::vector<std::shared_ptr<const Ruleset>>& chosen,
                                   QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmTarifauswahl>()), offered_(offered) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  for (const auto& ruleset : offered_) {
    const std::string folder = RulesetSubmenuOf(*ruleset);
    QTreeWidgetItem* parent_item = FolderItem(folder);
    const QString caption =
        QString::fromStdString(ruleset->name + " (" + FileNamePart(ruleset->file_name) + ", " +
                               ruleset->currency_symbol + ")");
    auto* item = parent_item ? new QTreeWidgetItem(parent_item, {caption})
                             : new QTreeWidgetItem(ui_->TreeTarife, {caption});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Compares pointers, not contents: a ruleset starts ticked only if `chosen` holds the very
    // same object.
    const bool ticked = std::find(chosen.begin(), chosen.end(), ruleset) != chosen.end();
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    items_.push_back(item);
  }
  // A folder ticks or clears all it holds; it shows whether some, all or none are ticked.
  for (auto& [path, folder] : folders_) {
    folder->setFlags(folder->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    if (std::any_of(items_.begin(), items_.end(), [&](QTreeWidgetItem* item) {
          return item->parent() == folder && item->checkState(0) == Qt::Checked;
        }))
      folder->setExpanded(true);
  }
  connect(ui_->BtnAlle, &QPushButton::clicked, this, [this] { TickAll(true); });
  connect(ui_->BtnKeine, &QPushButton::clicked, this, [this] { TickAll(false); });
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmTarifauswahl::~TFrmTarifauswahl() = default;

// Finds the item of a folder path or makes it, along with the parents not met yet. An empty path
// gives null, which puts the ruleset at the top level. For "a/b" the item of "a" comes first, then
// "b" is hung below it and stored as "a/b"; full paths keep folders of the same name under
// different parents apart.
QTreeWidgetItem* TFrmTarifauswahl::FolderItem(const std::string& path) {
  if (path.empty())
    return nullptr;
  for (const auto& [known, item] : folders_) {
    if (known == path)
      return item;
  }
  const size_t slash = path.rfind('/');
  QTreeWidgetItem* parent =
      slash == std::string::npos ? nullptr : FolderItem(path.substr(0, slash));
  const QString name =
      QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
  auto* item =
      parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(ui_->TreeTarife, {name});
  folders_.emplace_back(path, item);
  return item;
}

// Sets the rulesets' items only; the folders' marks follow through ItemIsAutoTristate.
void TFrmTarifauswahl::TickAll(bool ticked) {
  for (QTreeWidgetItem* item : items_)
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

std::vector<std::shared_ptr<const Ruleset>> TFrmTarifauswahl::Chosen() const {
  std::vector<std::shared_ptr<const Ruleset>> chosen;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->checkState(0) == Qt::Checked)
      chosen.push_back(offered_[i]);
  }
  return chosen;
}

}  // namespace tarivo
