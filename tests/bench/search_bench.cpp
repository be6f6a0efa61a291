// The search and the drawing of one full result page for the largest year group. The
// conditions take every class and both sexes with key scores from 60, about half the year.
#include <benchmark/benchmark.h>

#include "largest_year_group.h"
#include "platform/screen_sink.h"
#include "search/result_lists.h"
#include "search/student_search.h"
#include "support/virtual_screen.h"

namespace {

SearchConditions aboutHalfTheYear() {
  SearchConditions conditions = defaultSearchConditions();
  for (int c = 1; c <= classCount; ++c) conditions.classSelected[c] = 1;
  conditions.sexSelected[0] = conditions.sexSelected[1] = 1;
  conditions.keyLower = 60.0;
  // Half the subjects take half points up to 100.5.
  for (int k = 0; k < subjectCount; ++k) conditions.subjectUpper[k] = 101.0;
  buildElectiveMasks(conditions);
  return conditions;
}

void BM_Search(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  spreadOverTheClasses();
  SearchConditions conditions = aboutHalfTheYear();
  int matches = 0;
  for (auto _ : state) benchmark::DoNotOptimize(matches = searchStudents(conditions));
  state.counters["matches"] = matches;
}

void BM_DrawOneWindowPage(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  spreadOverTheClasses();
  int matches = searchStudents(aboutHalfTheYear());
  ColumnVisibility shown = defaultColumnVisibility();
  VirtualScreen screen;
  for (auto _ : state) {
    drawOneWindowPage(3, 1, 1, matches, searchIndex, shown);
    screenFlush();
    state.PauseTiming();
    screen.clearStream();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_Search);
BENCHMARK(BM_DrawOneWindowPage);
