#include "log/log_print.h"

#include "log/log_viewer.h"

namespace tarivo {
namespace {

// Column positions of the printout in 1/300 inch, WT to Verbindung.
constexpr int kColumnX[kLogColumns] = {250, 370, 630, 870, 1110, 1340, 1420, 1510, 1610, 1770};

class PageWriter {
 public:
  PageWriter(const PrinterMetrics& printer, PrintLayout& layout)
      : printer_(printer), layout_(layout) {
    layout_.pages = 1;
    y_ = DotsY(180);
  }
  int DotsX(int units) const { return units * printer_.dpi_x / 300; }
  int DotsY(int units) const { return units * printer_.dpi_y / 300; }

  void TextAt(int x_units, int y, const std::string& text) {
    layout_.texts.push_back({layout_.pages - 1, DotsX(x_units), y, text});
  }
  // Moves on by `units`, onto a new page when the line would reach the bottom margin.
  void Advance(int units) {
    y_ += DotsY(units);
    if (printer_.page_height - DotsY(150) < y_) {
      ++layout_.pages;
      y_ = DotsY(60);
    }
  }
  int y() const { return y_; }

 private:
  const PrinterMetrics& printer_;
  PrintLayout& layout_;
  int y_ = 0;
};

void PrintRow(PageWriter& page, const LogTable& table, size_t row) {
  for (int column = 0; column < kLogColumns; ++column)
    page.TextAt(kColumnX[column], page.y(), table.CellText(row, column));
}

}  // namespace

PrintLayout LayoutLogPrint(const LogViewer& viewer, const PrinterMetrics& printer) {
  PrintLayout layout;
  const LogTable& table = viewer.table();
  if (table.RowCount() <= 1)
    return layout;
  PageWriter page(printer, layout);
  const LogSummaryFields& fields = viewer.Fields;
  page.TextAt(800, page.DotsY(60),
              "Logdatei vom " + fields.EdtDatumVon + " bis " + fields.EdtDatumBis);
  PrintRow(page, table, 0);
  if (viewer.HasSelection()) {
    for (size_t row = viewer.first(); row <= viewer.last(); ++row) {
      page.Advance(60);
      PrintRow(page, table, row);
    }
  }
  page.Advance(80);
  page.TextAt(370, page.y(), "Gesamt (" + fields.EdtEintraege + " Einträge):");
  page.TextAt(1110, page.y(), fields.EdtDauer);
  page.TextAt(1510, page.y(), fields.EdtEinheiten);
  page.TextAt(1610, page.y(), fields.EdtDM);
  page.Advance(80);
  page.TextAt(370, page.y(), "Durchschnitt:");
  page.TextAt(1110, page.y(), fields.EdtDDauer);
  page.TextAt(1510, page.y(), fields.EdtDEinheiten);
  page.TextAt(1610, page.y(), fields.EdtDDM);
  return layout;
}

}  // namespace tarivo
