// The largest year group the limits allow, for the benchmarks: 450 students in 10 classes,
// 11 subjects, three sets of 14 electives, option and furigana, with whole-number keys so
// that many students tie.
#pragma once

#include <filesystem>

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

// Writes HARUNIWA.DAT for the year group into the current directory, validates it and loads
// it into a new student table; false when it is refused.
bool loadLargestYearGroup();

// Gives the students the classes 1, 2, ..., 10 in turn, 45 to a class, so that no class is over
// the limit (the dealt assignment can put 46 in a class).
void spreadOverTheClasses();
