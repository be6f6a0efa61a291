// The totals page and the old/new page for the largest year group, drawn into the test screen
// as the terminal would receive them: one page change, from the drawing to the screen's cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "assignment/class_statistics.h"
#include "displays/class_totals.h"
#include "displays/old_new_table.h"
#include "largest_year_group.h"
#include "platform/screen_sink.h"
#include "support/virtual_screen.h"

namespace {

class DisplaysFixture : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    folder_ = std::make_unique<BenchFolder>();
    if (!folder_->ready() || !loadLargestYearGroup()) {
      state.SkipWithError("no year group");
      return;
    }
    spreadOverTheClasses();
    computeClassStatistics();
    screen_ = std::make_unique<VirtualScreen>();
    screenFlush();
  }
  void TearDown(benchmark::State&) override {
    screen_.reset();
    folder_.reset();
  }

 protected:
  // Draws one page and counts the bytes the terminal would receive for it.
  void showPage(benchmark::State& state, void (*draw)(SexPage), int iteration) {
    screen_->clearStream();
    draw(static_cast<SexPage>(iteration % 3));
    screenFlush();
    state.counters["bytes"] = static_cast<double>(screen_->stream().size());
  }

 private:
  std::unique_ptr<BenchFolder> folder_;
  std::unique_ptr<VirtualScreen> screen_;
};

std::vector<FigureRow> totalsRows;

void drawTotals(SexPage page) { drawTotalsPage(page, totalsRows, 0); }

BENCHMARK_DEFINE_F(DisplaysFixture, TotalsPage)(benchmark::State& state) {
  totalsRows = shownTotalsRows(defaultColumnVisibility());
  int iteration = 0;
  for (auto _ : state) showPage(state, drawTotals, iteration++);
}

BENCHMARK_DEFINE_F(DisplaysFixture, OldNewPage)(benchmark::State& state) {
  int iteration = 0;
  for (auto _ : state) showPage(state, drawOldNewPage, iteration++);
}

BENCHMARK_REGISTER_F(DisplaysFixture, TotalsPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(DisplaysFixture, OldNewPage)->Unit(benchmark::kMicrosecond);

}  // namespace
