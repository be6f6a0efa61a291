// The pages of the frequency chart, the top and bottom scorers and the class lists for the
// largest year group, each drawn into the test screen and parsed there as the terminal would
// be fed: what one class change costs before the terminal sees it.
#include <benchmark/benchmark.h>

#include <memory>

#include "assignment/class_statistics.h"
#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "console/screen.h"
#include "displays/class_lists.h"
#include "displays/column_visibility.h"
#include "displays/frequency_display.h"
#include "displays/top_bottom_display.h"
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
    buildNewAssignment();
    spreadOverTheClasses();
    // Read back as the simulation menu reads it: by class, sex and descending key.
    saveAssignment("KOUTEN.DAT");
    loadRankFile("KOUTEN.DAT");
    computeClassStatistics();
    screen_ = std::make_unique<VirtualScreen>();
    screenFlush();
  }
  void TearDown(benchmark::State&) override {
    screen_.reset();
    folder_.reset();
  }

 protected:
  // One page into the screen; the screen forgets the stream so rounds cost the same.
  void show() {
    screenFlush();
    screen_->clearStream();
  }

 private:
  std::unique_ptr<BenchFolder> folder_;
  std::unique_ptr<VirtualScreen> screen_;
};

BENCHMARK_DEFINE_F(DisplaysFixture, FrequencyChart)(benchmark::State& state) {
  for (auto _ : state) {
    clearScreen();
    drawHistogram(1, StudentGroup::all, bandWidth5);
    show();
  }
}

BENCHMARK_DEFINE_F(DisplaysFixture, TopBottomPage)(benchmark::State& state) {
  const ColumnVisibility everything = defaultColumnVisibility();
  for (auto _ : state) {
    drawTopBottomPage(1, bottomScorers, everything);
    show();
  }
}

BENCHMARK_DEFINE_F(DisplaysFixture, ClassListPage)(benchmark::State& state) {
  const ColumnVisibility everything = defaultColumnVisibility();
  static PaneList boys;
  static PaneList girls;
  for (auto _ : state) {
    buildPaneList(1, 0, boys);
    buildPaneList(1, 1, girls);
    drawClassPanes(1, 1, 1, boys, girls, everything);
    show();
  }
}

BENCHMARK_REGISTER_F(DisplaysFixture, FrequencyChart)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(DisplaysFixture, TopBottomPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(DisplaysFixture, ClassListPage)->Unit(benchmark::kMicrosecond);

}  // namespace
