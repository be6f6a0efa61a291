// The writers beside their I/O floor: the same bytes, taken from one real run, written once per
// file through the same file-replacing writer (temporary file, flush to the disk, rename). What
// a writer costs above its floor is its own formatting.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "largest_year_group.h"
#include "platform/replacing_file.h"
#include "platform/screen_sink.h"
#include "reports/reports.h"
#include "students/data_file.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

Files filesNamed(std::initializer_list<const char*> names) {
  Files files;
  for (const char* name : names) {
    std::ifstream in(name, std::ios::binary);
    files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return files;
}

void writeOnce(const Files& files) {
  for (const auto& [name, bytes] : files) {
    ReplacingFile* file = beginReplacing(name.c_str());
    writeReplacing(file, bytes.data(), bytes.size());
    finishReplacing(file);
  }
}

// [6] as the simulation menu makes it: the previous save kept, both files, the file read back.
void saveFromMenu() {
  keepPreviousSave();
  writeUnsortedAssignment("NOSORT.DAT");
  saveAssignment("KOUTEN.DAT");
  loadRankFile("KOUTEN.DAT");
}

void BM_NewAssignmentFloor(benchmark::State& state) {
  BenchFolder folder;
  if (!loadLargestYearGroup(folder, state)) return;
  buildNewAssignment();
  screenFlush();
  Files files = filesNamed({"KOUTEN1.DAT", "KOUTEN2.DAT", "KOUTEN3.DAT", "KOUTEN4.DAT"});
  for (auto _ : state) writeOnce(files);
}

using WritersFixture = AssignedYearGroup;

BENCHMARK_DEFINE_F(WritersFixture, Save)(benchmark::State& state) {
  for (auto _ : state) saveFromMenu();
}

BENCHMARK_DEFINE_F(WritersFixture, SaveFloor)(benchmark::State& state) {
  saveFromMenu();
  Files files = filesNamed({"KOUTEN.BAK", "NOSORT.DAT", "KOUTEN.DAT"});
  for (auto _ : state) writeOnce(files);
}

BENCHMARK_DEFINE_F(WritersFixture, ReportsFloor)(benchmark::State& state) {
  writeTextReport("KUMIWAKE.TXT");
  writeK3Report("KUMIWAKE.K3");
  writeLatexLandscape("KUMIWAL1.TEX", 1);
  writeLatexPortrait("KUMIWAP1.TEX", 1);
  // Each report alone, as the output menu writes it; the LaTeX pair as one.
  Files files = filesNamed({"KUMIWAKE.TXT", "KUMIWAKE.K3", "KUMIWAL1.TEX", "KUMIWAP1.TEX"});
  Files chosen{files[static_cast<std::size_t>(state.range(0))]};
  if (state.range(0) == 2) chosen.push_back(files[3]);
  for (auto _ : state) writeOnce(chosen);
}

}  // namespace

BENCHMARK(BM_NewAssignmentFloor)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(WritersFixture, Save)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(WritersFixture, SaveFloor)->Unit(benchmark::kMillisecond);
// 0 the text report, 1 the K3 report, 2 the LaTeX pair with furigana.
BENCHMARK_REGISTER_F(WritersFixture, ReportsFloor)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
