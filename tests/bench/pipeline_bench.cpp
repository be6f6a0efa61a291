// The whole new assignment and the class statistics for the largest year group. The files go
// to a temporary folder; the busy notices and the screen only fill the screen buffer, which
// has no sink here, and the delays are never run.
#include <benchmark/benchmark.h>

#include "assignment/class_statistics.h"
#include "assignment/new_assignment.h"
#include "largest_year_group.h"
#include "platform/screen_sink.h"
#include "students/data_file.h"

namespace {

void BM_NewAssignment(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    loadStudentFile("HARUNIWA.DAT");  // every round ranks the table in its first order
    state.ResumeTiming();
    buildNewAssignment();
    screenFlush();
  }
}

void BM_ClassStatistics(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  buildNewAssignment();
  spreadOverTheClasses();
  for (auto _ : state) benchmark::DoNotOptimize(computeClassStatistics());
  screenFlush();
}

}  // namespace

BENCHMARK(BM_NewAssignment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassStatistics)->Unit(benchmark::kMicrosecond);
