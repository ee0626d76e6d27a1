/*
 * Answers the view cell by cell from a borrowed LogTable, keeping only pointers and a few values
 * worked out once per log. Reset sets these between the begin and end of a model reset, and the
 * row count, the cells and the titles all follow the first_row_ it sets.
 */
#include "ui/log/log_table_model.h"

#include "log/log_table.h"
#include "log/log_viewer.h"

namespace tarivo {

void LogTableModel::Reset(const LogTable* table, const LogViewer* viewer) {
  beginResetModel();
  table_ = table;
  // The viewer is held only along with a table, so a true currencies_differ_ means that data() has
  // both pointers.
  viewer_ = table ? viewer : nullptr;
  first_row_ = table_ ? FirstShownRow(*table_) : 1;
  // A table of 501 rows gives 500, its last entry; with the header alone it is 0, and the range
  // from 1 is empty.
  const size_t last = table_ && table_->RowCount() > 1 ? table_->RowCount() - 1 : 0;
  currencies_differ_ = viewer_ && viewer_->CurrenciesDiffer(1, last);
  amount_title_ = viewer_ ? QString::fromStdString(viewer_->AmountTitle(1, last)) : QString();
  endResetModel();
}

int LogTableModel::rowCount(const QModelIndex& parent) const {
  // An empty table is caught here, as 0 - 1 would wrap around in size_t; a valid parent is a cell,
  // and cells have no rows below them.
  if (parent.isValid() || !table_ || table_->RowCount() == 0)
    return 0;
  return static_cast<int>(table_->RowCount() - first_row_);
}

int LogTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLogColumns + kBytesColumns;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
  if (!table_ || !index.isValid())
    return QVariant();
  const size_t row = LogRow(index.row());
  // Negative for the log's own columns, 0 for the first bytes column.
  const int bytes_column = index.column() - kLogColumns;
  if (role == Qt::DisplayRole) {
    if (bytes_column >= 0)
      return row == 0 ? QVariant()
                      : QString::fromStdString(table_->BytesCellText(row, bytes_column));
    if (index.column() == kColAmount && currencies_differ_)
      return QString::fromStdString(viewer_->AmountCellText(row, true));
    return QString::fromStdString(table_->CellText(row, index.column()));
  }
  if (role == Qt::TextAlignmentRole && bytes_column >= 0)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  // A ruleset's line names its ruleset over every cell of its row.
  if (role == Qt::ToolTipRole) {
    const std::string ruleset = table_->RulesetFileOf(row);
    if (!ruleset.empty())
      return QStringLiteral("Tarifdatei: %1").arg(QString::fromStdString(ruleset));
  }
  return QVariant();
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !table_ ||
      table_->RowCount() == 0 || !HeaderIsTitleRow())
    return QAbstractTableModel::headerData(section, orientation, role);
  if (section >= kLogColumns)
    return QString::fromUtf8(kBytesColumnTitles[static_cast<size_t>(section - kLogColumns)]);
  if (section == kColAmount && viewer_)
    return amount_title_;
  return QString::fromStdString(table_->CellText(0, section));
}

}  // namespace tarivo
