#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "log/log_viewer.h"
#include "platform/services.h"
#include "ui/log/tfrm_abk.h"

namespace Ui {
class TFrmLog;
}

class QLabel;
class QLineEdit;
class QPrinter;
class QTableView;

namespace tarivo {

class Clipboard;
class LogTableModel;
struct CoreState;

// "Logdatei anzeigen": one log file as a table with the summary of its selected rows, and
// the upkeep of log files (deleting, printing, copying, other files). The rules are the
// core's LogViewer; the window shows its table, its selection and its fields and passes
// the user's clicks to it. Made for each opening.
class TFrmLog final : public QDialog {
  Q_OBJECT

 public:
  // Asks for a printer; false when the user cancelled.
  using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
  // Asks for the name of a file to write; empty when the user cancelled.
  // The file chosen to save in, with the one suggested first.
  using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

  // `state` and `services` must outlive the window; `clipboard` may be null (no clipboard).
  TFrmLog(CoreState& state, const Services& services, Clipboard* clipboard,
          QWidget* parent = nullptr);
  ~TFrmLog() override;

  void SetPrinterChooser(PrinterChooser chooser) { choose_printer_ = std::move(chooser); }
  void SetSaveFileChooser(SaveFileChooser chooser) { choose_save_file_ = std::move(chooser); }

  LogViewer& viewer() { return viewer_; }
  QTableView* GridLog() const;
  TFrmAbk* abbreviations() const { return abk_; }

  void done(int result) override;

  // The buttons' handlers, also for tests.
  void BtnDruckenClick();
  void BtnLoeschClick();
  void BtnClipBrdClick();
  void SaveSelectionAsCsv();
  // "Tarifvergleich...": the selection charged with other options.
  void CompareTariffs();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectButtons();
  void FitSummaryFields();
  int ColumnRoom(int column) const;
  // Shows a newly loaded file: caption, rows, selection, fields, the last entry at the bottom.
  void ShowLoadedFile();
  // The last entry at the bottom of the table, wholly shown.
  void ScrollToLoadedTop();
  void ShowSelection();
  void ShowFields();
  // The fields of each currency beyond the first, beside the first's: made as a selection
  // first needs them, hidden while it does not.
  void ShowProjection(const std::optional<ProjectionFields>& projection);
  void ShowFurtherCurrencies(const std::vector<CurrencyFields>& currencies);
  void ScrollTo(size_t log_row);
  size_t VisibleRows() const;
  // Takes the view's selection into the core whenever it changes.
  void TakeViewSelection();
  bool CommitDateField();
  bool RestoreDateFieldOnEscape(QObject* watched, QEvent* event);
  void PrintTo(QPrinter& printer);

  std::unique_ptr<Ui::TFrmLog> ui_;
  CoreState& state_;
  const Services services_;
  Clipboard* clipboard_;
  LogViewer viewer_;
  LogTableModel* model_;
  QPointer<TFrmAbk> abk_;
  PrinterChooser choose_printer_;
  SaveFileChooser choose_save_file_;
  struct CurrencyWidgets {
    QLabel* label;
    QLineEdit* sum;
    QLineEdit* average;
  };
  std::vector<CurrencyWidgets> further_currencies_;
  QLineEdit* pending_date_ = nullptr;
  bool shown_once_ = false;
  bool showing_selection_ = false;
};

}  // namespace tarivo
