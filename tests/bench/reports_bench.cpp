// The three reports for the largest year group, as the output menu writes them: after a new
// assignment, saved and read back, with the statistics computed.
#include <benchmark/benchmark.h>

#include "largest_year_group.h"
#include "reports/reports.h"

namespace {

// The benchmarks keep the names their figures were reported under.
using ReportsFixture = AssignedYearGroup;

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
