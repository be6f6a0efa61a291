// The three reports for the largest year group, as the output menu writes them: after a new
// assignment, saved and read back, with the statistics computed.
#include <benchmark/benchmark.h>

#include <memory>

#include "assignment/class_statistics.h"
#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "largest_year_group.h"
#include "platform/screen_sink.h"
#include "reports/reports.h"

namespace {

class ReportsFixture : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    folder_ = std::make_unique<BenchFolder>();
    if (!folder_->ready() || !loadLargestYearGroup()) {
      state.SkipWithError("no year group");
      return;
    }
    buildNewAssignment();
    spreadOverTheClasses();
    saveAssignment("KOUTEN.DAT");
    loadRankFile("KOUTEN.DAT");
    computeClassStatistics();
    screenFlush();
  }
  void TearDown(benchmark::State&) override { folder_.reset(); }

 private:
  std::unique_ptr<BenchFolder> folder_;
};

BENCHMARK_DEFINE_F(ReportsFixture, TextReport)(benchmark::State& state) {
  for (auto _ : state) writeTextReport("KUMIWAKE.TXT");
}

BENCHMARK_DEFINE_F(ReportsFixture, K3Report)(benchmark::State& state) {
  for (auto _ : state) writeK3Report("KUMIWAKE.K3");
}

BENCHMARK_DEFINE_F(ReportsFixture, LatexPairWithFurigana)(benchmark::State& state) {
  for (auto _ : state) {
    writeLatexLandscape("KUMIWAL1.TEX", 1);
    writeLatexPortrait("KUMIWAP1.TEX", 1);
  }
}

BENCHMARK_REGISTER_F(ReportsFixture, TextReport)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ReportsFixture, K3Report)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ReportsFixture, LatexPairWithFurigana)->Unit(benchmark::kMillisecond);

}  // namespace
