#pragma once

#include <QAbstractTableModel>

namespace tarivo {

class LogTable;
class LogViewer;

// The viewer's table over the rows of a LogTable, cut into cells only when the view asks
// for one, so that a log of a million lines costs no copy. The header line is the title
// row of the view, except in a log of nothing but its header, where it is the only row.
class LogTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit LogTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // `table` must outlive its use here (until the next Reset); `viewer`, when given, names
  // the amounts' currency in their column's title, and in each cell where they differ.
  void Reset(const LogTable* table, const LogViewer* viewer = nullptr);
  // The log's row of a view row, and back.
  size_t LogRow(int view_row) const { return static_cast<size_t>(view_row) + first_row_; }
  int ViewRow(size_t log_row) const { return static_cast<int>(log_row - first_row_); }
  bool HeaderIsTitleRow() const { return first_row_ == 1; }
  // The amounts are of several currencies: each cell names its own.
  bool CurrenciesDiffer() const { return currencies_differ_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const LogTable* table_ = nullptr;
  const LogViewer* viewer_ = nullptr;
  size_t first_row_ = 1;
  QString amount_title_;
  bool currencies_differ_ = false;
};

}  // namespace tarivo
