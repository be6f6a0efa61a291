// One class step of the correction for the largest year group: the step journalled to the
// disk at once, and the status row drawn after it; each must stay well inside the 30 ms the
// list pauses after a step.
#include <benchmark/benchmark.h>

#include "assignment/class_change.h"
#include "largest_year_group.h"
#include "platform/screen_sink.h"
#include "search/correction_status.h"
#include "students/classes_at_load.h"
#include "students/student_table.h"
#include "support/virtual_screen.h"

namespace {

void BM_JournalledClassStep(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  spreadOverTheClasses();
  takeClassesAtLoad("KOUTEN.DAT");
  int to = 1;
  for (auto _ : state) {
    to = to % classCount + 1;
    changeStudentClass(1, to);
  }
}

void BM_StatusRow(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  spreadOverTheClasses();
  rememberClassesAtLoad();
  newClass[1] = static_cast<std::int16_t>(newClass[1] % classCount + 1);
  VirtualScreen screen;
  for (auto _ : state) {
    drawCorrectionStatus(25, 1);
    screenFlush();
    state.PauseTiming();
    screen.clearStream();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_JournalledClassStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusRow)->Unit(benchmark::kMicrosecond);
