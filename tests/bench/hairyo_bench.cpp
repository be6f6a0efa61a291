// The check of an assignment against 200 conditions of HAIRYO.DEF for the largest year group:
// the count the simulation menu shows before every showing must cost nothing a teacher sees
// (well under a millisecond).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "assignment/hairyo_check.h"
#include "largest_year_group.h"
#include "students/student_table.h"

namespace {

HairyoCondition conditionOf(HairyoKind kind, int firstStudent, int members) {
  HairyoCondition condition{kind, 1, {}, 0, "印"};
  for (int i = 0; i < members; ++i) {
    int s = (firstStudent + i * 7) % studentCount + 1;
    condition.members.push_back({oldClass[s], oldNumber[s], s});
  }
  if (kind == HairyoKind::fixed) condition.fixedClass = firstStudent % classCount + 1;
  return condition;
}

// Fifty of each kind: pairs and threes kept apart and together, single students fixed, and
// marks of ten to forty students.
void twoHundredConditions() {
  hairyo = {};
  hairyo.present = true;
  for (int i = 0; i < 50; ++i) {
    hairyo.conditions.push_back(conditionOf(HairyoKind::apart, i * 9, 2 + i % 2));
    hairyo.conditions.push_back(conditionOf(HairyoKind::together, i * 9 + 3, 2 + i % 2));
    hairyo.conditions.push_back(conditionOf(HairyoKind::fixed, i * 9 + 5, 1));
    hairyo.conditions.push_back(conditionOf(HairyoKind::mark, i * 3, 10 + i % 31));
  }
}

void BM_HairyoUnmetCount(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  spreadOverTheClasses();
  twoHundredConditions();
  int unmet = 0;
  for (auto _ : state) benchmark::DoNotOptimize(unmet = hairyoUnmetCount(newClass));
  state.counters["unmet"] = unmet;
  hairyo = {};
}

}  // namespace

BENCHMARK(BM_HairyoUnmetCount)->Unit(benchmark::kMicrosecond);
