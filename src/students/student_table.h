// The student table: one row per student of the year group, held as parallel columns indexed
// by student number (1 .. studentCount; entry 0 is never used), with the counts, flags and
// name tables that describe them. Plain global state, one table per run.
#pragma once

#include <cstdint>

constexpr int maxStudents = 450;
constexpr int maxSubjects = 11;
constexpr int maxElectives = 14;
constexpr int maxClasses = 10;
constexpr int classSizeLimit = 45;
constexpr int studentSlots = maxStudents + 1;

// Counts and flags, set by the validation of the data file and not changed afterwards.
extern std::int16_t classCount;
extern std::int16_t subjectCount;
extern std::int16_t electiveACount;
extern std::int16_t electiveBCount;
extern std::int16_t electiveCCount;
extern std::int16_t studentCount;
extern std::int16_t maleCount;
extern std::int16_t femaleCount;
extern std::int16_t hasOption;
extern std::int16_t hasKana;
extern std::int16_t hasElectiveC;

// Per-student columns, each its own zero-filled allocation of studentSlots entries; the two
// per-subject columns hold studentSlots x maxSubjects entries, student s and subject k at
// s * maxSubjects + k (see subjectSlot).
extern std::int16_t* newClass;
extern std::int16_t* oldClass;
extern std::int16_t* oldNumber;
extern std::int16_t* sex;  // 0 boy, 1 girl
extern double* keyScore;
extern double* subjectScore;
extern std::int16_t* scoreIsInteger;
extern std::uint16_t* electiveA;  // bit j set: takes elective j of the set
extern std::uint16_t* electiveB;
extern std::uint16_t* electiveC;  // allocated only when hasElectiveC is 1
extern std::int16_t* optionValue;
extern std::int16_t* maleRank;  // positions 1 .. maleCount, best first
extern std::int16_t* femaleRank;
extern std::int16_t* searchIndex;
extern std::int16_t* searchIndexLeft;
extern std::int16_t* searchIndexRight;
extern std::int16_t* sortIndex;

inline int subjectSlot(int student, int subject) { return student * maxSubjects + subject; }

struct StudentText {
  char studentName[15];  // at most 14 bytes
  char kanaFamily[20];   // at most 19 bytes
  char kanaGiven[20];    // at most 19 bytes; keeps the line feed that ended its line
};
extern StudentText studentText[studentSlots];

extern char subjectNames[maxSubjects][5];
extern std::int16_t subjectIsInteger[maxSubjects];
// Slot 0 holds the line's marker token; names are slots 1 .. count.
extern char electiveANames[maxElectives + 1][5];
extern char electiveBNames[maxElectives + 1][5];
extern char electiveCNames[maxElectives + 1][5];
extern char electiveAShortNames[maxElectives + 1][5];
extern char electiveBShortNames[maxElectives + 1][5];
extern char electiveCShortNames[maxElectives + 1][5];
// The elective lines of the data file exactly as read, line feed included ("" when absent).
extern char electiveALine[300];
extern char electiveBLine[300];
extern char electiveCLine[300];

// Per old class 1 .. 10, by groupIndex (student_group.h): students, boys, girls.
extern std::int16_t oldClassTally[maxClasses + 1][3];

// electiveBit[j] = 1 << j; bit 0 is never used.
extern const std::uint16_t electiveBit[16];

void allocateStudentTable();
void releaseStudentTable();

// Rounds half up at the third decimal on truncated 16-bit products; see the .cpp.
double roundTo2(double x);
// 1 when x is a whole number, judged on its 16-bit truncation.
std::int16_t isInteger(double x);
