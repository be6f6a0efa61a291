#include "students/student_table.h"

#include <cmath>
#include <cstdlib>

#include "console/sjis.h"
#include "platform/program_exit.h"
#include "platform/screen_sink.h"
#include "students/classes_at_load.h"

std::int16_t classCount;
std::int16_t subjectCount;
std::int16_t electiveACount;
std::int16_t electiveBCount;
std::int16_t electiveCCount;
std::int16_t studentCount;
std::int16_t maleCount;
std::int16_t femaleCount;
std::int16_t hasOption;
std::int16_t hasKana;
std::int16_t hasElectiveC;

std::int16_t* newClass;
std::int16_t* oldClass;
std::int16_t* oldNumber;
std::int16_t* sex;
double* keyScore;
double* subjectScore;
std::int16_t* scoreIsInteger;
std::uint16_t* electiveA;
std::uint16_t* electiveB;
std::uint16_t* electiveC;
std::int16_t* optionValue;
std::int16_t* maleRank;
std::int16_t* femaleRank;
std::int16_t* searchIndex;
std::int16_t* searchIndexLeft;
std::int16_t* searchIndexRight;
std::int16_t* sortIndex;

StudentText studentText[studentSlots];
char subjectNames[maxSubjects][5];
std::int16_t subjectIsInteger[maxSubjects];
char electiveANames[maxElectives + 1][5];
char electiveBNames[maxElectives + 1][5];
char electiveCNames[maxElectives + 1][5];
char electiveAShortNames[maxElectives + 1][5];
char electiveBShortNames[maxElectives + 1][5];
char electiveCShortNames[maxElectives + 1][5];
char electiveALine[300];
char electiveBLine[300];
char electiveCLine[300];
std::int16_t oldClassTally[maxClasses + 1][3];

const std::uint16_t electiveBit[16] = {1 << 0,  1 << 1,  1 << 2,  1 << 3, 1 << 4,  1 << 5,
                                       1 << 6,  1 << 7,  1 << 8,  1 << 9, 1 << 10, 1 << 11,
                                       1 << 12, 1 << 13, 1 << 14, 1 << 15};

namespace {

template <typename T>
void allocateColumn(T*& column, std::size_t entries, const char* failure) {
  // A table allocated again (the exporter's load after another) keeps nothing of the first.
  std::free(column);
  column = static_cast<T*>(std::calloc(entries, sizeof(T)));
  if (column == nullptr) {
    screenWrite(failure);
    exitProgram(1);
  }
}

template <typename T>
void releaseColumn(T*& column) {
  std::free(column);
  column = nullptr;
}

// The value truncated toward zero and held in 16 bits, wrapping as the old integer
// conversion did; defined for every double (NaN and infinities give 0).
std::int16_t truncate16(double x) {
  if (!std::isfinite(x)) return 0;
  double wrapped = std::fmod(std::trunc(x), 65536.0);
  return static_cast<std::int16_t>(static_cast<std::int32_t>(wrapped));
}

double roundMagnitude(double x) {
  std::int16_t t = truncate16(x * 1000);
  std::int16_t h = truncate16(x * 100);
  std::int16_t d = static_cast<std::int16_t>(t - 10 * h);
  if (d >= 5) h = static_cast<std::int16_t>(h + 1);
  return h / 100.0;
}

}  // namespace

void allocateStudentTable() {
  forgetClassesAtLoad();
  allocateColumn(newClass, studentSlots, "新組用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(oldClass, studentSlots, "旧組用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(oldNumber, studentSlots, "旧組番号用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(sex, studentSlots, "性別用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(keyScore, studentSlots, "キー・データ用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(subjectScore, studentSlots * maxSubjects,
                 "科目得点用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(electiveA, studentSlots, "選択科目Ａフラグ用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(electiveB, studentSlots, "選択科目Ｂフラグ用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(optionValue, studentSlots, "隠しオプション用メモリの確保に失敗しました。\n"_sj);
  allocateColumn(maleRank, studentSlots,
                 "男子キー・データ高点アクセス用添字のメモリの確保に失敗しました。\n"_sj);
  allocateColumn(femaleRank, studentSlots,
                 "女子キー・データ高点アクセス用添字のメモリの確保に失敗しました。\n"_sj);
  allocateColumn(searchIndex, studentSlots, "生徒検索用添字のメモリの確保に失敗しました。\n"_sj);
  allocateColumn(searchIndexLeft, studentSlots,
                 "２Ｗｉｎ用生徒検索添字のメモリの確保に失敗しました。\n"_sj);
  allocateColumn(searchIndexRight, studentSlots,
                 "２Ｗｉｎ用生徒検索添字のメモリの確保に失敗しました。\n"_sj);
  allocateColumn(sortIndex, studentSlots, "生徒ソート用添字のメモリの確保に失敗しました。\n"_sj);
  allocateColumn(scoreIsInteger, studentSlots * maxSubjects,
                 "科目整数チェック用メモリの確保に失敗しました。\n"_sj);
  if (hasElectiveC == 1)
    allocateColumn(electiveC, studentSlots, "選択科目Ｃフラグ用メモリの確保に失敗しました。\n"_sj);
}

void releaseStudentTable() {
  releaseColumn(newClass);
  releaseColumn(oldClass);
  releaseColumn(oldNumber);
  releaseColumn(sex);
  releaseColumn(keyScore);
  releaseColumn(subjectScore);
  releaseColumn(electiveA);
  releaseColumn(electiveB);
  releaseColumn(optionValue);
  releaseColumn(maleRank);
  releaseColumn(femaleRank);
  releaseColumn(searchIndex);
  releaseColumn(searchIndexLeft);
  releaseColumn(searchIndexRight);
  releaseColumn(sortIndex);
  releaseColumn(scoreIsInteger);
  releaseColumn(electiveC);
}

// Half up at the third decimal, on the truncated products x * 1000 and x * 100 held in 16
// bits: exact for two-decimal values below 327.675 in magnitude. A negative value is rounded
// as the mirror of its magnitude, so that it does not drift toward zero at every read and
// write of a rank file; no result is a negative zero.
double roundTo2(double x) {
  if (x < 0) {
    double mirrored = -roundMagnitude(-x);
    return mirrored == 0 ? 0.0 : mirrored;
  }
  return roundMagnitude(x);
}

std::int16_t isInteger(double x) { return x - truncate16(x) == 0 ? 1 : 0; }
