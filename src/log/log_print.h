#pragma once

#include <string>
#include <vector>

namespace tarivo {

class LogViewer;

// What the printout needs of the printer: its resolution per axis and the height of a
// page, in dots.
struct PrinterMetrics {
  int dpi_x = 300;
  int dpi_y = 300;
  int page_height = 3300;
};

// One text of the printout: its top-left corner in dots on page `page` (from 0), or with
// `right_aligned` its top-right corner, so that the figures of a column end in one line
// whatever their width in the printer's font.
struct PrintedText {
  int page = 0;
  int x = 0;
  int y = 0;
  std::string text;  // UTF-8
  bool right_aligned = false;
};

struct PrintLayout {
  std::vector<PrintedText> texts;  // page by page
  int pages = 0;                   // 0: nothing to print
};

inline constexpr const char* kPrintJobTitle = "Tarivo Pro";

// The printout of the viewer's selection, its title, its column titles and its two summary
// lines, laid out in 1/300 inch and turned into dots per axis. A row that would run into
// the bottom margin starts a new page, which begins with the column titles; every page
// ends with "Seite N von M". Durations, units and amounts stand right-aligned in their
// columns; the average of units has two decimals.
PrintLayout LayoutLogPrint(const LogViewer& viewer, const PrinterMetrics& printer);

}  // namespace tarivo
