// The log reader and the viewer's summary on any file: every row is cut, summed, exported
// and selected by dates without a crash. The same bytes as the crash marker of a head: the
// repair leaves only whole lines, whatever the marker holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/number_format.h"
#include "log/log_entry.h"
#include "log/log_export.h"
#include "log/log_figures.h"
#include "log/log_table.h"
#include "log/log_viewer.h"
#include "log/log_writer.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/memory_file_system.h"
#include "program/core_records.h"
#include "replay/advisor.h"
#include "state/core_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarivo;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const LogTable table(bytes);
  for (size_t row = 0; row < table.RowCount(); ++row) {
    (void)table.Cells(row);
    (void)LogLineName(table.Line(row));
    (void)IsWholeLogLine(table.Line(row));
    (void)LogLineError(table.Line(row));
    // A line's figures read straight from their columns are those its cells give.
    const LogCells cells = table.Cells(row);
    const auto duration = ParseDuration(cells[kColDuration]);
    const auto units = ParseCount(cells[kColUnits]);
    const auto amount = ParseDecimal(cells[kColAmount]);
    try {
      const LineFigures figures = ReadLineFigures(table.Line(row));
      if (!duration || !units || !amount || figures.duration != *duration ||
          figures.units != *units || figures.amount != *amount)
        __builtin_trap();
    } catch (const ConversionError&) {
      if (duration && units && amount)
        __builtin_trap();
    }
  }
  (void)LogCsv(table, 1, table.RowCount());
  (void)MonthBlocks(table, 36'000.0);
  // Kept figures and the months' sums are the sums of the lines read afresh.
  if (table.RowCount() > 1) {
    const size_t last = table.RowCount() - 1;
    const LogFigures kept(table);
    const auto same = [](const LogTotals& a, const LogTotals& b) {
      return a.duration == b.duration && a.units == b.units && a.amounts == b.amounts;
    };
    try {
      if (!same(kept.Sum(table, 1, last), SumLogRows(table, 1, last)))
        __builtin_trap();
      for (const MonthBlock& block : SummedMonthBlocks(table, 36'000.0)) {
        if (!same(block.totals, SumLogRows(table, block.first, block.last)))
          __builtin_trap();
      }
    } catch (const ConversionError&) {
      if (!FirstUnreadableRow(table))
        __builtin_trap();
    }
  }

  MemoryFileSystem files;
  files.files["/f/t.LOG"] = bytes;
  HeadlessPlatform platform(36235.5, files);
  CoreState state;
  LogViewer viewer(LogViewerRecordsOf(state), platform.services());
  if (viewer.LoadLog("/f/t.LOG")) {
    viewer.Fields.EdtDatumVon = bytes.substr(0, 8);
    viewer.Fields.EdtDatumBis = bytes.size() > 8 ? bytes.substr(8, 8) : "31.12.99";
    viewer.EdtDatumVonExit();
    viewer.BtnAbrZeitrClick();
    viewer.SelectRows(1, table.RowCount());
    (void)viewer.SelectedText();
  }
  MemoryFileSystem repair_files;
  repair_files.files["/f/r.LOG"] = std::string(kLogHeaderLine) + "\r\nMo. 15.03.1999 10:00:00 ";
  repair_files.files["/f/r.ERR"] = bytes;
  HeadlessPlatform repair_platform(36235.5, repair_files);
  CoreState repair_state;
  repair_state.ProgramFolder = "/f/";
  repair_state.Meter.LogFileName = "/f/r.LOG";
  struct NoPrompt final : LogWriterPeers {
    std::string NameOfManualConnection(const std::string& name) override { return name; }
  } no_prompt;
  LogWriter(LogWriterRecordsOf(repair_state), repair_platform.services(), no_prompt)
      .PrepareLogFile();
  const LogTable repaired(repair_files.files["/f/r.LOG"]);
  if (repaired.RowCount() != 2 || !IsWholeLogLine(repaired.Line(1)) ||
      repaired.RowOffset(2) != repaired.Bytes().size())
    __builtin_trap();

  // A small log is also charged anew, as the advisor does.
  if (table.RowCount() <= 4)
    (void)AdviseTariffs(table, 1, table.RowCount(), AdviceRequest{});
  return 0;
}
