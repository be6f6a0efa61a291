// The pages of the frequency chart, the per-class totals, the old/new table, the top and bottom
// scorers and the class lists for the largest year group, each drawn into the test screen and
// parsed there as the terminal would be fed: what one class change costs before the terminal sees
// it.
#include <benchmark/benchmark.h>

#include <vector>

#include "console/screen.h"
#include "displays/class_lists.h"
#include "displays/class_totals.h"
#include "displays/column_visibility.h"
#include "displays/frequency_display.h"
#include "displays/old_new_table.h"
#include "displays/top_bottom_display.h"
#include "largest_year_group.h"
#include "platform/screen_sink.h"
#include "support/virtual_screen.h"

namespace {

// The benchmarks keep the names their figures were reported under.
using DisplaysFixture = AssignedYearGroup;

// One page into the screen, which then forgets the stream so that every round costs the same.
void show(VirtualScreen& screen) {
  screenFlush();
  screen.clearStream();
}

BENCHMARK_DEFINE_F(DisplaysFixture, FrequencyChart)(benchmark::State& state) {
  VirtualScreen screen;
  for (auto _ : state) {
    clearScreen();
    drawHistogram(1, StudentGroup::all, bandWidth5);
    show(screen);
  }
}

// Every row shown: the first 17 of the 55 below 人数 and キー, drawn over the last page.
BENCHMARK_DEFINE_F(DisplaysFixture, TotalsPage)(benchmark::State& state) {
  const std::vector<FigureRow> rows = shownTotalsRows(defaultColumnVisibility());
  VirtualScreen screen;
  for (auto _ : state) {
    drawTotalsPage(pageAll, rows, 0);
    show(screen);
  }
}

BENCHMARK_DEFINE_F(DisplaysFixture, OldNewPage)(benchmark::State& state) {
  VirtualScreen screen;
  for (auto _ : state) {
    drawOldNewPage(pageAll);
    show(screen);
  }
}

BENCHMARK_DEFINE_F(DisplaysFixture, TopBottomPage)(benchmark::State& state) {
  const ColumnVisibility everything = defaultColumnVisibility();
  VirtualScreen screen;
  for (auto _ : state) {
    drawTopBottomPage(1, bottomScorers, everything);
    show(screen);
  }
}

BENCHMARK_DEFINE_F(DisplaysFixture, ClassListPage)(benchmark::State& state) {
  const ColumnVisibility everything = defaultColumnVisibility();
  PaneList boys;
  PaneList girls;
  VirtualScreen screen;
  for (auto _ : state) {
    buildPaneList(1, 0, boys);
    buildPaneList(1, 1, girls);
    drawClassPanes(1, 1, 1, boys, girls, everything);
    show(screen);
  }
}

BENCHMARK_REGISTER_F(DisplaysFixture, FrequencyChart)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(DisplaysFixture, TotalsPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(DisplaysFixture, OldNewPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(DisplaysFixture, TopBottomPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(DisplaysFixture, ClassListPage)->Unit(benchmark::kMicrosecond);

}  // namespace
