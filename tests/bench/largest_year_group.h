// The largest year group the limits allow, for the benchmarks: 450 students in 10 classes,
// 11 subjects, three sets of 14 electives, option and furigana, with whole-number keys so
// that many students tie.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

// A temporary folder made the current directory while the benchmark runs.
class BenchFolder {
 public:
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool ready() const { return !folder_.empty(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

// Writes HARUNIWA.DAT for the year group into the folder, validates it and loads it into a new
// student table; false, with the benchmark skipped, when the folder could not be made or the
// file is refused.
bool loadLargestYearGroup(const BenchFolder& folder, benchmark::State& state);

// Gives the students the classes 1, 2, ..., 10 in turn, 45 to a class, so that no class is over
// the limit (the dealt assignment can put 46 in a class).
void spreadOverTheClasses();

// The year group as the displays and the reports find it: a new assignment spread over the
// classes, saved and read back as the simulation menu reads it (by class, sex and descending
// key), with the statistics computed.
class AssignedYearGroup : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override;
  void TearDown(benchmark::State&) override { folder_.reset(); }

 private:
  std::unique_ptr<BenchFolder> folder_;
};
