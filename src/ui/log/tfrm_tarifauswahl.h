#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "tariff/ruleset.h"

namespace Ui {
class TFrmTarifauswahl;
}

class QTreeWidgetItem;

namespace tarivo {

// "Tarifdateien vergleichen": which of the offered rulesets the tariff comparison weighs,
// ticked in a tree of their folders.
class TFrmTarifauswahl final : public QDialog {
  Q_OBJECT

 public:
  // `offered` in the menu's order (by folder, then name); `chosen` ticked at first.
  TFrmTarifauswahl(const std::vector<std::shared_ptr<const Ruleset>>& offered,
                   const std::vector<std::shared_ptr<const Ruleset>>& chosen,
                   QWidget* parent = nullptr);
  ~TFrmTarifauswahl() override;

  // The ticked rulesets, in the order offered.
  std::vector<std::shared_ptr<const Ruleset>> Chosen() const;

 private:
  QTreeWidgetItem* FolderItem(const std::string& path);
  void TickAll(bool ticked);

  std::unique_ptr<Ui::TFrmTarifauswahl> ui_;
  std::vector<std::shared_ptr<const Ruleset>> offered_;
  std::vector<QTreeWidgetItem*> items_;  // one for each of offered_
  std::vector<std::pair<std::string, QTreeWidgetItem*>> folders_;
};

}  // namespace tarivo
