// Importing a spreadsheet's CSV: the largest year group the limits allow (450 rows, 11
// subjects, three sets of 14 electives, option and furigana), and 10,000 such rows, which are
// refused for their number but checked cell by cell all the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "import/data_file_text.h"
#include "import/import_command.h"
#include "import/student_sheet.h"
#include "largest_year_group.h"

namespace {

std::string sheetOf(int rows) {
  std::string csv = "\xEF\xBB\xBF組,番,性別,氏名,キー";
  char cell[64];
  for (int k = 1; k <= 11; ++k) {
    std::snprintf(cell, sizeof cell, ",科目%d", k);
    csv += cell;
  }
  for (const char* set : {"A", "B", "C"}) {
    for (int j = 1; j <= 14; ++j) {
      std::snprintf(cell, sizeof cell, ",%s:選%d", set, j);
      csv += cell;
    }
  }
  csv += ",オプション,ふりがな\r\n";
  for (int s = 0; s < rows; ++s) {
    std::snprintf(cell, sizeof cell, "%d,%d,%s,\"山田 太郎%d\",%d.%d", s % 10 + 1, s / 10 + 1,
                  s % 2 ? "女" : "男", s % 100, 40 + s % 50, s % 100);
    csv += cell;
    for (int k = 0; k < 11; ++k) {
      std::snprintf(cell, sizeof cell, ",%d.5", (s * 7 + k * 13) % 100);
      csv += cell;
    }
    for (int j = 0; j < 42; ++j) csv += (s + j) % 3 == 0 ? ",○" : ",";
    std::snprintf(cell, sizeof cell, ",%d,やまだ たろう\r\n", s % 7 - 3);
    csv += cell;
  }
  return csv;
}

void importInMemory(benchmark::State& state, int rows, bool expectFaults) {
  const std::string csv = sheetOf(rows);
  for (auto _ : state) {
    ImportFaults faults{"bench.csv", {}};
    YearGroupSheet sheet = readStudentSheet(csv, {}, faults);
    std::string text;
    if (!faults.any()) text = dataFileText(sheet, "bench.csv", faults);
    if (faults.any() != expectFaults) state.SkipWithError("unexpected result");
    benchmark::DoNotOptimize(text);
  }
}

void BM_ImportLargestYearGroup(benchmark::State& state) { importInMemory(state, 450, false); }

void BM_ImportTenThousandRows(benchmark::State& state) { importInMemory(state, 10000, true); }

// The whole command: read the file, check, write, pass the program's own check, rename.
void BM_ImportCommandLargestYearGroup(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no folder");
    return;
  }
  std::ofstream("bench.csv", std::ios::binary) << sheetOf(450);
  for (auto _ : state) {
    std::string out, err;
    if (runImportCommand({"bench.csv", "--force"}, out, err) != 0) state.SkipWithError("refused");
  }
}

}  // namespace

BENCHMARK(BM_ImportLargestYearGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTenThousandRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCommandLargestYearGroup)->Unit(benchmark::kMillisecond);
