// The totals page and the old/new page for the largest year group, drawn into the test screen
// as the terminal would receive them: one page change, from the drawing to the screen's cells.
#include <benchmark/benchmark.h>

#include <vector>

#include "assignment/class_statistics.h"
#include "displays/class_totals.h"
#include "displays/old_new_table.h"
#include "largest_year_group.h"
#include "platform/screen_sink.h"
#include "support/virtual_screen.h"

namespace {

std::vector<FigureRow> totalsRows;

void drawTotals(SexPage page) { drawTotalsPage(page, totalsRows, 0); }

// The pages in turn, each drawn over the last; counts the bytes the terminal receives for one.
void drawPages(benchmark::State& state, void (*draw)(SexPage)) {
  BenchFolder folder;
  if (!folder.ready() || !loadLargestYearGroup()) {
    state.SkipWithError("no year group");
    return;
  }
  spreadOverTheClasses();
  computeClassStatistics();
  totalsRows = shownTotalsRows(defaultColumnVisibility());
  VirtualScreen screen;
  int page = 0;
  for (auto _ : state) {
    screen.clearStream();
    draw(static_cast<SexPage>(page));
    screenFlush();
    page = (page + 1) % 3;
  }
  state.counters["bytes"] = static_cast<double>(screen.stream().size());
}

void BM_TotalsPage(benchmark::State& state) { drawPages(state, drawTotals); }
void BM_OldNewPage(benchmark::State& state) { drawPages(state, drawOldNewPage); }

BENCHMARK(BM_TotalsPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OldNewPage)->Unit(benchmark::kMicrosecond);

}  // namespace
