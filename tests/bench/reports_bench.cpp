// The three reports for the largest year group the limits allow: 450 students in 10 classes,
// 11 subjects, three sets of 14 electives, option and furigana.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "assignment/class_statistics.h"
#include "platform/text_encoding.h"
#include "reports/reports.h"
#include "students/student_table.h"

namespace {

void setNames(char names[][5], char shortNames[][5], const char* utf8Prefix) {
  for (int j = 1; j <= maxElectives; ++j) {
    std::string name = utf8ToCp932(utf8Prefix) + std::to_string(j % 100);
    std::snprintf(names[j], 5, "%s", name.c_str());
    std::snprintf(shortNames[j], 3, "%s", name.c_str());
  }
}

void fillLargestYearGroup() {
  classCount = maxClasses;
  subjectCount = maxSubjects;
  electiveACount = electiveBCount = electiveCCount = maxElectives;
  studentCount = maxStudents;
  hasOption = hasKana = hasElectiveC = 1;
  allocateStudentTable();
  for (int k = 0; k < maxSubjects; ++k) {
    std::snprintf(subjectNames[k], 5, "S%02d", k);
    subjectIsInteger[k] = k % 2;
  }
  setNames(electiveANames, electiveAShortNames, "音");
  setNames(electiveBNames, electiveBShortNames, "理");
  setNames(electiveCNames, electiveCShortNames, "社");
  std::string name = utf8ToCp932("山田ﾊﾅｺ");
  std::string family = utf8ToCp932("ﾔﾏﾀﾞ");
  std::string given = utf8ToCp932("はなこ\n");
  maleCount = femaleCount = 0;
  std::memset(oldClassTally, 0, sizeof oldClassTally);
  for (int i = 1; i <= studentCount; ++i) {
    newClass[i] = static_cast<std::int16_t>((i - 1) % classCount + 1);
    oldClass[i] = static_cast<std::int16_t>((i * 7) % classCount + 1);
    sex[i] = static_cast<std::int16_t>(i % 2);
    ++(sex[i] ? femaleCount : maleCount);
    ++oldClassTally[oldClass[i]][tallyStudents];
    ++oldClassTally[oldClass[i]][sex[i] ? tallyGirls : tallyBoys];
    keyScore[i] = roundTo2(30 + (i * 37 % 700) / 10.0);
    for (int k = 0; k < subjectCount; ++k)
      subjectScore[subjectSlot(i, k)] =
          k % 2 ? (i * 13 + k) % 101 : roundTo2((i * 17 % 1000) / 10.0);
    electiveA[i] = static_cast<std::uint16_t>(electiveBit[i % maxElectives + 1]);
    electiveB[i] = static_cast<std::uint16_t>(electiveBit[(i / 3) % maxElectives + 1]);
    electiveC[i] = static_cast<std::uint16_t>(electiveBit[(i / 7) % maxElectives + 1]);
    optionValue[i] = static_cast<std::int16_t>(i % 7 - 3);
    std::snprintf(studentText[i].studentName, 15, "%s", name.c_str());
    std::snprintf(studentText[i].kanaFamily, 20, "%s", family.c_str());
    std::snprintf(studentText[i].kanaGiven, 20, "%s", given.c_str());
  }
  computeClassStatistics();
}

// The reports are written in a folder of their own, removed at the end.
class ReportsFixture : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    previous_ = std::filesystem::current_path();
    std::string pattern = std::filesystem::temp_directory_path() / "haruniwa-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("no temporary folder");
      return;
    }
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    releaseStudentTable();
    fillLargestYearGroup();
  }
  void TearDown(benchmark::State&) override {
    std::filesystem::current_path(previous_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

BENCHMARK_F(ReportsFixture, TextReport)(benchmark::State& state) {
  for (auto _ : state) writeTextReport("KUMIWAKE.TXT");
}

BENCHMARK_F(ReportsFixture, K3Report)(benchmark::State& state) {
  for (auto _ : state) writeK3Report("KUMIWAKE.K3");
}

BENCHMARK_F(ReportsFixture, LatexPairWithFurigana)(benchmark::State& state) {
  for (auto _ : state) {
    writeLatexLandscape("KUMIWAL1.TEX", 1);
    writeLatexPortrait("KUMIWAP1.TEX", 1);
  }
}

}  // namespace
