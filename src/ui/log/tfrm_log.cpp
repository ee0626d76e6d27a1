#include "ui/log/tfrm_log.h"
#include "program/core_records.h"

#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <map>

#include "base/text.h"
#include "log/log_entry.h"
#include "log/log_print.h"
#include "log/log_table.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/masked_input.h"
#include "platform/sound_output.h"
#include "replay/advisor.h"
#include "state/core_state.h"
#include "tariff/billing_period.h"
#include "ui/field_leave.h"
#include "ui/log/log_table_model.h"
#include "ui/log/tfrm_abk.h"
#include "ui/log/tfrm_tarifvergleich.h"
#include "ui_tfrm_log.h"

namespace tarivo {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The hourglass for the length of a step.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

TFrmLog::TFrmLog(CoreState& state, const Services& services, Clipboard* clipboard, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TFrmLog>()),
      state_(state),
      services_(services),
      clipboard_(clipboard),
      viewer_(LogViewerRecordsOf(state), services) {
  viewer_.KeepRowFigures();
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  model_ = new LogTableModel(this);
  QTableView* grid = ui_->GridLog;
  grid->setModel(model_);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The names take what the figures leave.
  grid->horizontalHeader()->setStretchLastSection(true);
  // Whatever the table highlights is the block the viewer sums and acts on, however it came
  // to be highlighted: a click, a drag, Shift with a click or the keys, or a button.
  connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFrmLog::TakeViewSelection);
  for (QLineEdit* date : {ui_->EdtDatumVon, ui_->EdtDatumBis})
    date->installEventFilter(this);
  choose_printer_ = [](QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
  };
  choose_save_file_ = [](QWidget* owner, const QString& suggested) {
    return QFileDialog::getSaveFileName(owner, "Als CSV speichern", suggested,
                                        "CSV-Dateien (*.csv)");
  };
  ConnectButtons();

  // The table's font has the metrics of Arial, which the column widths were made for.
  QFont arial_like("Liberation Sans");
  arial_like.setStyleHint(QFont::SansSerif);
  arial_like.setPixelSize(11);
  grid->setFont(arial_like);
  grid->horizontalHeader()->setFont(arial_like);
  // Cells as narrow as the log's columns: no padding beyond a pixel, texts not elided.
  grid->setTextElideMode(Qt::ElideNone);
  grid->setStyleSheet(
      "QTableView::item { padding: 0px 1px; } QHeaderView::section { padding: 0px 1px; }");
  // The table's width in the window as designed: the window less the button panel, the
  // border around the table and its frame (the layout is not applied before showing).
  const int grid_width = width() - ui_->PnlBtn->minimumWidth() - 2 * 8 - 2 * grid->frameWidth();
  viewer_.FormCreate(grid_width, QFontMetrics(arial_like).height());
  const ViewerLayout& saved = viewer_.Layout;
  resize(std::max(saved.Width, kViewerMinimumWidth), std::max(saved.Height, kViewerMinimumHeight));
  grid->verticalHeader()->setDefaultSectionSize(saved.RowHeight);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FitSummaryFields();
  // The window is never smaller than its controls need, the stored size notwithstanding
  // (a minimum larger than the size resizes the window).
  setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
  ui_->BtnLoesch->setEnabled(viewer_.BtnLoeschEnabled);
  ui_->BtnChangeLog->setEnabled(viewer_.BtnChangeLogEnabled);
}

TFrmLog::~TFrmLog() {
  // The table asks for its titles still as the dialog hides it on destruction, when the log
  // it shows (a member) is already gone: it lets go of the model first.
  ui_->GridLog->setModel(nullptr);
}

// The width a column needs for its title and the widest figure a line holds in it, in the
// table's font: a column is never narrower, so that no figure is cut.
int TFrmLog::ColumnRoom(int column) const {
  static constexpr const char* kWidest[kLogColumns + kBytesColumns] = {
      "Mo.", "15.03.1999", "10:00:00", "10:00:00", "27:00:00", "C",
      "M",   "1115",       "134,91",   "",         "999,9 MB", "999,9 MB"};
  const QFontMetrics cells(ui_->GridLog->font());
  const QFontMetrics titles(ui_->GridLog->horizontalHeader()->font());
  QString title =
      column >= kLogColumns
          ? QString::fromUtf8(kBytesColumnTitles[static_cast<size_t>(column - kLogColumns)])
          : QString::fromStdString(std::string(Trim(ParseLogLine(kLogHeaderLine)[column])));
  QString widest = QString::fromUtf8(kWidest[column]);
  // The amounts' column names their currency, and each amount its own where they differ.
  if (column == kColAmount) {
    title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (model_->CurrenciesDiffer())
      widest += " EUR";
  }
  // The cell's padding and focus margins on each side, and the grid line.
  return std::max(cells.horizontalAdvance(widest), titles.horizontalAdvance(title)) + 8;
}

// Each summary field is wide enough for the longest value it shows in practice: durations
// of years of entries, totals of thousands of marks, an average of fifteen digits.
void TFrmLog::FitSummaryFields() {
  const std::pair<QLineEdit*, const char*> longest[] = {
      {ui_->EdtDatumVon, "00.00.00"},  {ui_->EdtDatumBis, "00.00.00"},
      {ui_->EdtEintraege, "1000000"},  {ui_->EdtDauer, "44576:33:17"},
      {ui_->EdtEinheiten, "10000000"}, {ui_->EdtDM, "123456,78"},
      {ui_->EdtDDauer, "00:00:00"},    {ui_->EdtDEinheiten, "9,33333333333333"},
      {ui_->EdtDDM, "12345,67"},       {ui_->EdtEmpfangen, "999,9 GB"},
      {ui_->EdtGesendet, "999,9 GB"},  {ui_->EdtDEmpfangen, "999,9 GB"},
      {ui_->EdtDGesendet, "999,9 GB"},
  };
  // The fields of one column of the summary are as wide as its widest, so that they line
  // up under each other.
  QGridLayout* grid = ui_->LaySummary;
  std::map<int, int> column_widths;
  const auto column_of = [grid](QWidget* field) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
    return column;
  };
  for (const auto& [field, text] : longest) {
    // The text, the frame and the field's inner margins on both sides.
    const int width = field->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) + 12;
    int& widest = column_widths[column_of(field)];
    widest = std::max({widest, width, field->minimumWidth()});
  }
  for (const auto& [field, text] : longest) {
    const int width = column_widths[column_of(field)];
    field->setMinimumWidth(width);
    field->setMaximumWidth(width);
  }
}

QTableView* TFrmLog::GridLog() const {
  return ui_->GridLog;
}

void TFrmLog::ConnectButtons() {
  connect(ui_->BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BtnAllesMark, &QPushButton::clicked, this, [this] {
    viewer_.BtnAllesMarkClick();
    ShowSelection();
  });
  connect(ui_->BtnAktMonat, &QPushButton::clicked, this, [this] {
    viewer_.BtnAktMonatClick();
    ShowSelection();
    if (viewer_.TopRowRequest)
      ScrollTo(*viewer_.TopRowRequest);
  });
  connect(ui_->BtnAbrZeitr, &QPushButton::clicked, this, [this] {
    viewer_.BtnAbrZeitrClick();
    ShowSelection();
    if (viewer_.TopRowRequest)
      ScrollTo(*viewer_.TopRowRequest);
  });
  connect(ui_->BtnLoesch, &QPushButton::clicked, this, &TFrmLog::BtnLoeschClick);
  connect(ui_->BtnDrucken, &QPushButton::clicked, this, &TFrmLog::BtnDruckenClick);
  connect(ui_->BtnClipBrd, &QPushButton::clicked, this, &TFrmLog::BtnClipBrdClick);
  connect(ui_->BtnAbk, &QPushButton::clicked, this, [this] {
    if (abk_)
      return;
    abk_ = new TFrmAbk(this);
    abk_->show();
  });
  connect(ui_->BtnChangeLog, &QPushButton::clicked, this, [this] {
    QMenu menu(this);
    const std::vector<std::string>& names = state_.Log.LogFileList;
    // The log in use is marked, as in the main window's menu.
    const std::vector<MenuItemState>& marks = state_.Menu.LogFileItems;
    for (size_t i = 0; i < names.size(); ++i) {
      QAction* item = menu.addAction(Q(names[i]));
      item->setCheckable(true);
      item->setChecked(i < marks.size() && marks[i].Checked);
      connect(item, &QAction::triggered, this, [this, i] {
        viewer_.ViewLogFile(i);
        ShowLoadedFile();
      });
    }
    const int left = ui_->BtnChangeLog->mapTo(this, QPoint(0, 0)).x();
    menu.exec(mapToGlobal(QPoint(left, 77)));
  });
  connect(ui_->GridLog, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    connect(menu.addAction("Als CSV speichern..."), &QAction::triggered, this,
            &TFrmLog::SaveSelectionAsCsv);
    connect(menu.addAction("Tarifvergleich..."), &QAction::triggered, this,
            &TFrmLog::CompareTariffs);
    menu.exec(ui_->GridLog->viewport()->mapToGlobal(at));
  });
}

void TFrmLog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_once_)
    return;
  shown_once_ = true;
  {
    const WaitCursor wait;
    if (!viewer_.FormShow()) {
      // The read error has been shown: the viewer closes.
      QTimer::singleShot(0, this, &QDialog::reject);
      return;
    }
  }
  const CityPlusRows& city_plus = viewer_.CityPlus;
  ui_->EdtCPVerbraucht->setText(Q(city_plus.EdtCPVerbraucht));
  ui_->EdtCPEinheiten->setText(Q(city_plus.EdtCPEinheiten));
  ui_->EdtCPVerfuegbar->setText(Q(city_plus.EdtCPVerfuegbar));
  for (QWidget* row : std::initializer_list<QWidget*>{ui_->LblCP1, ui_->LblCP2, ui_->LblCP3,
                                                      ui_->LblCP4, ui_->EdtCPVerbraucht,
                                                      ui_->EdtCPEinheiten, ui_->EdtCPVerfuegbar}) {
    row->setEnabled(city_plus.Enabled);
  }
  for (int column = 0; column < kLogColumns; ++column)
    ui_->GridLog->setColumnWidth(column,
                                 std::max(viewer_.Layout.ColumnWidths[column], ColumnRoom(column)));
  for (int column = kLogColumns; column < kLogColumns + kBytesColumns; ++column)
    ui_->GridLog->setColumnWidth(column, ColumnRoom(column));
  ShowLoadedFile();
}

void TFrmLog::done(int result) {
  ViewerLayout layout = viewer_.Layout;
  layout.Width = width();
  layout.Height = height();
  for (int column = 0; column < kLogColumns; ++column)
    layout.ColumnWidths[column] = ui_->GridLog->columnWidth(column);
  viewer_.FormDestroy(layout);
  pending_date_ = nullptr;
  QDialog::done(result);
}

void TFrmLog::ShowLoadedFile() {
  setWindowTitle(Q(viewer_.Caption()));
  ui_->BtnLoesch->setEnabled(viewer_.BtnLoeschEnabled);
  model_->Reset(&viewer_.table(), &viewer_);
  // Amounts of several currencies name theirs in each cell: the column has room for them.
  ui_->GridLog->setColumnWidth(
      kColAmount, std::max(ui_->GridLog->columnWidth(kColAmount), ColumnRoom(kColAmount)));
  ui_->GridLog->horizontalHeader()->setVisible(model_->HeaderIsTitleRow());
  ShowSelection();
  ScrollToLoadedTop();
  // A window showing for the first time has its layout and its rows' height (the style
  // sheet's) only once its events are handled: the rows that fit are counted again then.
  QTimer::singleShot(0, this, &TFrmLog::ScrollToLoadedTop);
}

void TFrmLog::ScrollToLoadedTop() {
  layout()->activate();
  ScrollTo(viewer_.LoadedTopRow(VisibleRows()));
  // A log opens at its left: the weekday and the date first.
  ui_->GridLog->horizontalScrollBar()->setValue(0);
}

void TFrmLog::ShowSelection() {
  QItemSelectionModel* selection = ui_->GridLog->selectionModel();
  {
    // The viewer's own block is shown; it is not to be taken back as the user's.
    const QScopedValueRollback showing(showing_selection_, true);
    if (!viewer_.HasSelection()) {
      selection->clearSelection();
    } else {
      const QModelIndex first = model_->index(model_->ViewRow(viewer_.first()), 0);
      const QModelIndex last =
          model_->index(model_->ViewRow(viewer_.last()), kLogColumns + kBytesColumns - 1);
      selection->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
      // The keys go on from the block's end; its first cell, so that the table is not
      // scrolled to the names.
      selection->setCurrentIndex(model_->index(last.row(), 0), QItemSelectionModel::NoUpdate);
    }
  }
  ShowFields();
}

void TFrmLog::ShowFields() {
  const LogSummaryFields& fields = viewer_.Fields;
  const std::pair<QLineEdit*, const std::string*> shown[] = {
      {ui_->EdtDauer, &fields.EdtDauer},
      {ui_->EdtEinheiten, &fields.EdtEinheiten},
      {ui_->EdtDM, &fields.EdtDM},
      {ui_->EdtEintraege, &fields.EdtEintraege},
      {ui_->EdtDDauer, &fields.EdtDDauer},
      {ui_->EdtDEinheiten, &fields.EdtDEinheiten},
      {ui_->EdtDDM, &fields.EdtDDM},
      {ui_->EdtEmpfangen, &fields.EdtEmpfangen},
      {ui_->EdtGesendet, &fields.EdtGesendet},
      {ui_->EdtDEmpfangen, &fields.EdtDEmpfangen},
      {ui_->EdtDGesendet, &fields.EdtDGesendet},
  };
  for (const auto& [field, text] : shown) {
    field->setText(Q(*text));
    // A value longer than its field is read from its start.
    field->setCursorPosition(0);
  }
  ui_->LblDM->setText(Q(fields.LblDM));
  ShowFurtherCurrencies(fields.FurtherCurrencies);
  ShowProjection(fields.Hochrechnung);
  for (const auto& [field, text] : {std::pair{ui_->EdtDatumVon, &fields.EdtDatumVon},
                                    std::pair{ui_->EdtDatumBis, &fields.EdtDatumBis}}) {
    if (field != pending_date_) {
      field->setText(Q(*text));
      field->setModified(false);
    }
  }
}

void TFrmLog::ShowProjection(const std::optional<ProjectionFields>& projection) {
  // Only for a selection inside the period running today.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{ui_->LblHochrechnung, ui_->EdtHDauer, ui_->LblHDaten,
                                       ui_->EdtHDaten, ui_->LblHDM, ui_->EdtHDM})
    widget->setVisible(projection.has_value());
  if (!projection)
    return;
  // The first currency's amount in its field; every currency's in the tooltip.
  QString amounts;
  for (const auto& [label, amount] : projection->Betraege)
    amounts += (amounts.isEmpty() ? "" : ", ") + Q(label) + " " + Q(amount);
  ui_->LblHochrechnung->setToolTip(Q(projection->LblHochrechnung) + "\n" + amounts);
  ui_->EdtHDauer->setText(Q(projection->EdtHDauer));
  const bool bytes = projection->Bytes.has_value();
  ui_->LblHDaten->setVisible(bytes);
  ui_->EdtHDaten->setVisible(bytes);
  ui_->EdtHDaten->setText(Q(projection->EdtHDaten));
  const bool amount = !projection->Betraege.empty();
  ui_->LblHDM->setText(amount ? Q(projection->Betraege.front().first) : QString());
  ui_->EdtHDM->setText(amount ? Q(projection->Betraege.front().second) : QString());
}

void TFrmLog::ShowFurtherCurrencies(const std::vector<CurrencyFields>& currencies) {
  while (further_currencies_.size() < currencies.size()) {
    // Two grid columns a currency, right of the first one's: the sum beside its label, the
    // average below the sum, as the first currency's stand.
    const int column = 6 + 2 * static_cast<int>(further_currencies_.size());
    const auto field = [this](QLineEdit* like) {
      auto* edit = new QLineEdit(ui_->GrpBox);
      edit->setReadOnly(true);
      edit->setMinimumWidth(like->minimumWidth());
      edit->setMaximumWidth(like->maximumWidth());
      return edit;
    };
    CurrencyWidgets widgets{new QLabel(ui_->GrpBox), field(ui_->EdtDM), field(ui_->EdtDDM)};
    ui_->LaySummary->addWidget(widgets.label, 1, column);
    ui_->LaySummary->addWidget(widgets.sum, 1, column + 1);
    ui_->LaySummary->addWidget(widgets.average, 2, column + 1);
    further_currencies_.push_back(widgets);
  }
  for (size_t i = 0; i < further_currencies_.size(); ++i) {
    const CurrencyWidgets& widgets = further_currencies_[i];
    const bool shown = i < currencies.size();
    for (QWidget* widget :
         {static_cast<QWidget*>(widgets.label), static_cast<QWidget*>(widgets.sum),
          static_cast<QWidget*>(widgets.average)})
      widget->setVisible(shown);
    if (!shown)
      continue;
    widgets.label->setText(Q(currencies[i].Label));
    widgets.sum->setText(Q(currencies[i].Sum));
    widgets.average->setText(Q(currencies[i].Average));
    widgets.sum->setCursorPosition(0);
    widgets.average->setCursorPosition(0);
  }
  // The window grows by the fields shown rather than cut the labels beside them.
  if (currencies.empty())
    return;
  // (Never wider than the screen: a log of many currencies is read there in its fields.)
  layout()->activate();
  QSize needed = layout()->minimumSize();
  if (const QScreen* shown_on = screen())
    needed.setWidth(std::min(needed.width(), shown_on->availableGeometry().width()));
  setMinimumSize(minimumSize().expandedTo(needed));
  if (width() < needed.width())
    resize(needed.width(), height());
}

size_t TFrmLog::VisibleRows() const {
  // The rows' real height: the header keeps rows no lower than its font needs, whatever
  // height was asked for.
  QHeaderView* rows = ui_->GridLog->verticalHeader();
  const int row_height =
      std::max(1, model_->rowCount() > 0 ? rows->sectionSize(0) : rows->defaultSectionSize());
  return static_cast<size_t>(std::max(1, ui_->GridLog->viewport()->height() / row_height));
}

void TFrmLog::ScrollTo(size_t log_row) {
  if (model_->rowCount() == 0)
    return;
  const int view_row = std::clamp(
      model_->ViewRow(std::max(log_row, model_->HeaderIsTitleRow() ? size_t{1} : size_t{0})), 0,
      model_->rowCount() - 1);
  ui_->GridLog->verticalScrollBar()->setValue(view_row);
}

bool TFrmLog::eventFilter(QObject* watched, QEvent* event) {
  if (RestoreDateFieldOnEscape(watched, event))
    return true;
  if (QLineEdit* date = ChangedFieldLeft(watched, event)) {
    pending_date_ = date;
    QTimer::singleShot(0, this, [this] { CommitDateField(); });
  }
  return QDialog::eventFilter(watched, event);
}

void TFrmLog::TakeViewSelection() {
  if (showing_selection_)
    return;
  const QModelIndexList rows = ui_->GridLog->selectionModel()->selectedRows();
  if (rows.isEmpty()) {
    viewer_.SelectRows(viewer_.table().RowCount(), viewer_.table().RowCount());
  } else {
    int first = rows.front().row();
    int last = first;
    for (const QModelIndex& row : rows) {
      first = std::min(first, row.row());
      last = std::max(last, row.row());
    }
    viewer_.SelectRows(model_->LogRow(first), model_->LogRow(last));
  }
  ShowFields();
}

// Esc in a date field whose edit is not taken yet (the invalid-input message says so)
// gives the field back its last date; only without such an edit does Esc close the viewer.
bool TFrmLog::RestoreDateFieldOnEscape(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
    return false;
  for (const auto& [field, text] : {std::pair{ui_->EdtDatumVon, &viewer_.Fields.EdtDatumVon},
                                    std::pair{ui_->EdtDatumBis, &viewer_.Fields.EdtDatumBis}}) {
    if (watched != field || !field->isModified())
      continue;
    field->setText(Q(*text));
    field->setModified(false);
    if (pending_date_ == field)
      pending_date_ = nullptr;
    return true;
  }
  return false;
}

// A date field was left: a field that does not fill its mask is refused as the platform
// refuses it; a whole date selects its range.
bool TFrmLog::CommitDateField() {
  QLineEdit* field = std::exchange(pending_date_, nullptr);
  if (!field || !isVisible())
    return true;
  if (!field->hasAcceptableInput()) {
    RefuseMaskedInput(services_);
    field->setFocus();
    return false;
  }
  viewer_.Fields.EdtDatumVon = ui_->EdtDatumVon->text().toStdString();
  viewer_.Fields.EdtDatumBis = ui_->EdtDatumBis->text().toStdString();
  field->setModified(false);
  viewer_.EdtDatumVonExit();
  ShowSelection();
  if (const std::optional<size_t> top = viewer_.RangeTopRow(VisibleRows()))
    ScrollTo(*top);
  return true;
}

void TFrmLog::BtnLoeschClick() {
  bool deleted = false;
  {
    const WaitCursor wait;
    deleted = viewer_.BtnLoeschClick();
  }
  if (deleted)
    ShowLoadedFile();
}

void TFrmLog::BtnClipBrdClick() {
  if (clipboard_)
    viewer_.BtnClipBrdClick(*clipboard_);
}

void TFrmLog::SaveSelectionAsCsv() {
  if (!viewer_.SelectionToActOn())
    return;
  // A document: offered in the user's documents folder, then where the last one went.
  const QString documents =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/";
  const QString path = choose_save_file_(
      this, QString::fromStdString(viewer_.SuggestedCsvFile(documents.toStdString())));
  if (path.isEmpty())
    return;
  if (viewer_.SaveSelectionAsCsv(path.toStdString()))
    NoteCsvFolder(state_.Log, path.toStdString());
}

void TFrmLog::CompareTariffs() {
  if (!viewer_.SelectionToActOn())
    return;
  TFrmTarifvergleich comparison(viewer_.table(), viewer_.first(), viewer_.last(),
                                AdviceRequestOf(state_.Menu, state_.Settings, state_.Rulesets),
                                state_.Rulesets.Offered, this);
  // The fees and the rulesets weighed are settings: kept in tarivo.INI with the others.
  comparison.SetFeesChanged(
      [this](const OptionFees& fees) { StoreOptionFees(state_.Settings, fees); });
  comparison.SetRulesetsChanged([this](const std::vector<std::string>& files) {
    state_.Settings.VergleichTarifdateien = files;
  });
  comparison.exec();
}

void TFrmLog::BtnDruckenClick() {
  if (!viewer_.MayPrint())
    return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(kPrintJobTitle);
  if (!choose_printer_(printer, this))
    return;
  PrintTo(printer);
}

void TFrmLog::PrintTo(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer))
    return;
  QFont font("Liberation Serif");
  font.setStyleHint(QFont::Serif);
  font.setPointSize(11);
  painter.setFont(font);
  const PrinterMetrics metrics{printer.logicalDpiX(), printer.logicalDpiY(),
                               printer.pageLayout().paintRectPixels(printer.resolution()).height()};
  const PrintLayout layout = LayoutLogPrint(viewer_, metrics);
  // Every column within the page: a printout that would pass the page's right edge in the
  // printer's font (long names, a ruleset's column, the bytes) is drawn smaller as a whole.
  const int page_width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
  int right_edge = 0;
  for (const PrintedText& text : layout.texts) {
    right_edge =
        std::max(right_edge, text.right_aligned
                                 ? text.x
                                 : text.x + painter.fontMetrics().horizontalAdvance(Q(text.text)));
  }
  if (right_edge > page_width && right_edge > 0) {
    const double fit = static_cast<double>(page_width) / right_edge;
    painter.scale(fit, fit);
  }
  const int ascent = painter.fontMetrics().ascent();
  // The texts come page by page: where each page's begin.
  std::vector<size_t> page_begins(static_cast<size_t>(layout.pages) + 1, layout.texts.size());
  for (size_t i = layout.texts.size(); i-- > 0;)
    page_begins[static_cast<size_t>(layout.texts[i].page)] = i;
  for (size_t page = page_begins.size() - 1; page-- > 0;)
    page_begins[page] = std::min(page_begins[page], page_begins[page + 1]);
  const auto draw_page = [&](int page) {
    for (size_t i = page_begins[page]; i < page_begins[page + 1]; ++i) {
      const PrintedText& text = layout.texts[i];
      const QString shown = Q(text.text);
      const int x =
          text.right_aligned ? text.x - painter.fontMetrics().horizontalAdvance(shown) : text.x;
      painter.drawText(x, text.y + ascent, shown);
    }
  };
  // A printer that makes no copies itself, and a PDF file, get each copy printed: the whole
  // printout again, or each page again when the copies are not collated.
  const bool makes_copies =
      printer.outputFormat() != QPrinter::PdfFormat && printer.supportsMultipleCopies();
  const int copies = makes_copies ? 1 : std::max(1, printer.copyCount());
  const bool collated = printer.collateCopies();
  bool first_page = true;
  const auto next_page = [&] {
    if (!first_page)
      printer.newPage();
    first_page = false;
  };
  for (int round = 0; round < (collated ? copies : 1); ++round) {
    for (int page = 0; page < layout.pages; ++page) {
      for (int copy = 0; copy < (collated ? 1 : copies); ++copy) {
        next_page();
        draw_page(page);
      }
    }
  }
  painter.end();
}

}  // namespace tarivo
