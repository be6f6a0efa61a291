// 整える on year groups with 配慮: at the tolerance 0 (best balance) the time is the measure;
// the counters are what the result leaves: classes over the limit, unmet lines and fixed
// students, marks and old classes out of range, the largest class-average gap in standard
// deviations, and the students moved, there and at the default tolerance.
#include <benchmark/benchmark.h>

#include <vector>

#include "assignment/exchanges.h"
#include "largest_year_group.h"
#include "students/student_table.h"
#include "support/hairyo_year_group.h"

namespace {

void report(benchmark::State& state, const ExchangePlan& best, const ExchangePlan& usual) {
  const AimFigures& after = best.after;
  state.counters["over45"] = after.classesOverLimit;
  state.counters["unmetLines"] = after.unmetLines + after.unmetFixed;
  state.counters["marksOut"] = after.marksOutOfRange;
  state.counters["oldOut"] = after.oldClassesOutOfRange;
  state.counters["gapBefore"] = best.before.largestGap;
  state.counters["gap"] = after.largestGap;
  state.counters["moved"] = after.moved;
  state.counters["gapDefault"] = usual.after.largestGap;
  state.counters["movedDefault"] = usual.after.moved;
}

void BM_Arrange(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) return state.SkipWithError("no folder");
  ScoreModel model = state.range(2) ? ScoreModel::independent : ScoreModel::realistic;
  HairyoYearGroup group =
      scaledYearGroup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), model);
  HairyoFile file = buildHairyoYearGroup(group);
  ExchangePlan best;
  for (auto _ : state) best = arrangeClasses(file, 0);
  report(state, best, arrangeClasses(file));
  releaseStudentTable();
}

}  // namespace

BENCHMARK(BM_Arrange)
    ->ArgNames({"students", "classes", "independent"})
    ->Args({450, 10, 0})
    ->Args({450, 10, 1})
    ->Args({200, 6, 0})
    ->Args({120, 4, 0})
    ->Unit(benchmark::kMillisecond);
