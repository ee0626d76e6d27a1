#include "log/log_print.h"

#include <algorithm>

#include "base/number_format.h"
#include "base/text.h"
#include "log/log_viewer.h"

namespace tarivo {
namespace {

// Column positions of the printout in 1/300 inch, WT to Verbindung.
constexpr int kColumnX[kLogColumns] = {250, 370, 630, 870, 1110, 1340, 1420, 1510, 1610, 1770};

// Where the figures of the duration, units and amount columns end, in 1/300 inch: a little
// before the next column begins.
constexpr int kDurationEnd = 1320;
constexpr int kUnitsEnd = 1590;
constexpr int kAmountEnd = 1750;
// Where the ruleset of a ruleset's line stands, right of the longest name.
constexpr int kRulesetX = 2250;

class PageWriter {
 public:
  PageWriter(const PrinterMetrics& printer, const LogTable& table, PrintLayout& layout,
             bool ruleset_column)
      : printer_(printer), table_(table), layout_(layout), ruleset_column_(ruleset_column) {
    layout_.pages = 1;
    y_ = DotsY(180);
  }
  int DotsX(int units) const { return units * printer_.dpi_x / 300; }
  int DotsY(int units) const { return units * printer_.dpi_y / 300; }

  void TextAt(int x_units, int y, const std::string& text) {
    layout_.texts.push_back({layout_.pages - 1, DotsX(x_units), y, text, false});
  }
  void TextEndingAt(int x_units, int y, const std::string& text) {
    layout_.texts.push_back({layout_.pages - 1, DotsX(x_units), y, text, true});
  }
  // The ten cells of a row; the figures end at their column's end.
  void Row(size_t row) {
    for (int column = 0; column < kLogColumns; ++column) {
      const std::string text = table_.CellText(row, column);
      const std::string cell = row > 0 ? std::string(Trim(text)) : text;
      if (row > 0 && column == kColDuration)
        TextEndingAt(kDurationEnd, y_, cell);
      else if (row > 0 && column == kColUnits)
        TextEndingAt(kUnitsEnd, y_, cell);
      else if (row > 0 && column == kColAmount)
        TextEndingAt(kAmountEnd, y_, cell);
      else
        TextAt(kColumnX[column], y_, cell);
    }
    if (ruleset_column_)
      TextAt(kRulesetX, y_, row == 0 ? "Tarif:" : table_.RulesetFileOf(row));
  }
  // Moves on by `units`, onto a new page when the line would reach the bottom margin; a
  // new page begins with the column titles.
  void Advance(int units) {
    y_ += DotsY(units);
    if (printer_.page_height - DotsY(150) < y_) {
      ++layout_.pages;
      y_ = DotsY(60);
      Row(0);
      y_ += DotsY(60);
    }
  }
  // "Seite N von M" at the foot of every page, once the number of pages is known.
  void NumberPages() {
    for (int page = 0; page < layout_.pages; ++page) {
      layout_.texts.push_back(
          {page, DotsX(kColumnX[0]), printer_.page_height - DotsY(90),
           "Seite " + std::to_string(page + 1) + " von " + std::to_string(layout_.pages), false});
    }
  }
  int y() const { return y_; }

 private:
  const PrinterMetrics& printer_;
  const LogTable& table_;
  PrintLayout& layout_;
  bool ruleset_column_;
  int y_ = 0;
};

// The average of units with two decimals: "9,33" of 28 units over 3 entries.
std::string AverageUnits(const LogSummaryFields& fields) {
  const std::optional<double> units = ParseDecimal(fields.EdtEinheiten);
  const std::optional<double> entries = ParseDecimal(fields.EdtEintraege);
  if (!units || !entries || *entries <= 0)
    return fields.EdtDEinheiten;
  return FormatFixed(*units / *entries, 2, 1);
}

}  // namespace

PrintLayout LayoutLogPrint(const LogViewer& viewer, const PrinterMetrics& printer) {
  PrintLayout layout;
  const LogTable& table = viewer.table();
  if (table.RowCount() <= 1)
    return layout;
  // The column of the rulesets is there when a row printed has one.
  bool ruleset_column = false;
  for (size_t row = viewer.first(); viewer.HasSelection() && row <= viewer.last(); ++row) {
    if (!table.RulesetFileOf(row).empty()) {
      ruleset_column = true;
      break;
    }
  }
  PageWriter page(printer, table, layout, ruleset_column);
  const LogSummaryFields& fields = viewer.Fields;
  page.TextAt(800, page.DotsY(60),
              "Logdatei vom " + fields.EdtDatumVon + " bis " + fields.EdtDatumBis);
  page.Row(0);
  if (viewer.HasSelection()) {
    for (size_t row = viewer.first(); row <= viewer.last(); ++row) {
      page.Advance(60);
      page.Row(row);
      // The page has no room for two more columns: a line's bytes stand under its name.
      if (table.TrafficOf(row)) {
        page.Advance(50);
        page.TextAt(kColumnX[kColName], page.y(),
                    table.BytesCellText(row, 0) + " empfangen, " + table.BytesCellText(row, 1) +
                        " gesendet");
      }
    }
  }
  page.Advance(80);
  page.TextAt(370, page.y(), "Gesamt (" + fields.EdtEintraege + " Einträge):");
  page.TextEndingAt(kDurationEnd, page.y(), fields.EdtDauer);
  page.TextEndingAt(kUnitsEnd, page.y(), fields.EdtEinheiten);
  page.TextEndingAt(kAmountEnd, page.y(), fields.EdtDM);
  const bool several_currencies = !fields.FurtherCurrencies.empty();
  const auto currency = [](const std::string& label) { return CurrencyOfLabel(label); };
  if (several_currencies)
    page.TextAt(kColumnX[kColName], page.y(), currency(fields.LblDM));
  page.Advance(80);
  page.TextAt(370, page.y(), "Durchschnitt:");
  page.TextEndingAt(kDurationEnd, page.y(), fields.EdtDDauer);
  page.TextEndingAt(kUnitsEnd, page.y(), AverageUnits(fields));
  page.TextEndingAt(kAmountEnd, page.y(), fields.EdtDDM);
  if (several_currencies)
    page.TextAt(kColumnX[kColName], page.y(), currency(fields.LblDM));
  // Amounts of more than one currency: each sum and average names its own, and those of
  // the further currencies have lines of their own; none is added to another.
  if (several_currencies) {
    for (const CurrencyFields& further : fields.FurtherCurrencies) {
      page.Advance(80);
      page.TextAt(370, page.y(), "Gesamt " + currency(further.Label) + ":");
      page.TextEndingAt(kAmountEnd, page.y(), further.Sum);
      page.TextAt(kColumnX[kColName], page.y(), currency(further.Label));
      page.Advance(80);
      page.TextAt(370, page.y(), "Durchschnitt " + currency(further.Label) + ":");
      page.TextEndingAt(kAmountEnd, page.y(), further.Average);
      page.TextAt(kColumnX[kColName], page.y(), currency(further.Label));
    }
  }
  if (fields.Bytes) {
    page.Advance(80);
    page.TextAt(370, page.y(),
                "Daten: " + fields.EdtEmpfangen + " empfangen, " + fields.EdtGesendet +
                    " gesendet (Durchschnitt " + fields.EdtDEmpfangen + " und " +
                    fields.EdtDGesendet + ")");
  }
  page.NumberPages();
  // Page by page, as a printer takes them.
  std::stable_sort(layout.texts.begin(), layout.texts.end(),
                   [](const PrintedText& a, const PrintedText& b) { return a.page < b.page; });
  return layout;
}

}  // namespace tarivo
