/*
 * Deals the ranked students of each sex into classes and writes them out as a rank file.
 * dealIntoGroups takes the built-in pattern when the definition file yields no lines, and
 * otherwise gives line i of that file to the i-th student, boys before girls. Both ways go through
 * maleRank and femaleRank into newClass, so the ranking must be done first. A faulty definition
 * file ends the program before a class is changed or the output created.
 */
#include <cstdio>

#include "assignment/definition_file.h"
#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "console/fatal.h"
#include "console/sjis.h"
#include "platform/dos_file.h"
#include "students/student_table.h"

namespace {

constexpr const char* dealingFile = "KUMIWAKE.DEF";
// Larger than the buffer of countLines, so a long line may count twice there and once here.
constexpr int lineBufferSize = 300;

// The groups of the middle sweeps, rebuilt for each sex.
std::int16_t sweepOrder[maxClasses];

// Positions outside the ranked list are skipped: a sex of fewer than twice as many students
// as classes has them at its bottom.
void give(const std::int16_t* rank, int n, int position, int group) {
  if (position >= 1 && position <= n) newClass[rank[position]] = static_cast<std::int16_t>(group);
}

// Turns the order left by one, so 2 3 4 1 becomes 3 4 1 2. Needs c of at least 1.
void rotateSweepOrder(int c) {
  std::int16_t first = sweepOrder[0];
  for (int i = 0; i + 1 < c; ++i) sweepOrder[i] = sweepOrder[i + 1];
  sweepOrder[c - 1] = first;
}

void dealFromFile(const std::int16_t* groupOfLine) {
  for (int p = 1; p <= maleCount; ++p) newClass[maleRank[p]] = groupOfLine[p];
  for (int p = 1; p <= femaleCount; ++p) newClass[femaleRank[p]] = groupOfLine[maleCount + p];
}

// The failing calls do not return, so no case runs on into the next.
void refuseDealingFile(DealingFileStatus status) {
  switch (status) {
    case DealingFileStatus::ok:
      return;
    case DealingFileStatus::cannotOpen:
      failUnreadableDefinition();
    case DealingFileStatus::tooFewLines:
      failTooFewLines(dealingFile);
    case DealingFileStatus::noFirstGroup:
      failWithMessage("%s の１行目に組番号がありません。\n"_sj, dealingFile);
    case DealingFileStatus::badGroup:
      failWithMessage("%s の組番号が不正です。\n"_sj, dealingFile);
  }
}

bool writeDealtFile(const char* name) {
  FILE* file = createRankFile(name, RankFileKind::dealt);
  if (file == nullptr) return false;
  for (int p = 1; p <= maleCount; ++p)
    writeRankRecord(file, RankFileKind::dealt, maleRank[p], newClass[maleRank[p]]);
  for (int p = 1; p <= femaleCount; ++p)
    writeRankRecord(file, RankFileKind::dealt, femaleRank[p], newClass[femaleRank[p]]);
  return finishRankFile(file);
}

}  // namespace

void builtInPattern(const std::int16_t* rank, int n) {
  int c = classCount;
  // Without classes (a data file without students) there is nothing to deal into.
  if (c <= 0) return;
  // The remainder of fewer than c students gets no sweep; the mirrored bottom, 2c positions long,
  // covers it.
  int laps = n / c;
  for (int i = 1; i <= c; ++i) give(rank, n, i, i);
  for (int i = 1; i <= c; ++i) give(rank, n, c + i, c - i + 1);
  // The third sweep starts at group 2: with four classes it deals 2 3 4 1.
  for (int i = 0; i < c; ++i) sweepOrder[i] = static_cast<std::int16_t>((i + 1) % c + 1);
  for (int s = 3; s <= laps; ++s) {
    for (int i = 0; i < c; ++i) give(rank, n, (s - 1) * c + 1 + i, sweepOrder[i]);
    rotateSweepOrder(c);
  }
  // The bottom mirrors the top and overwrites whatever the sweeps gave it.
  for (int i = 0; i < c; ++i) give(rank, n, n - i, i + 1);
  // With 22 students in four classes, positions 15 to 22 end as 1 2 3 4 4 3 2 1.
  for (int i = 0; i < c; ++i) give(rank, n, n - c - i, c - i);
}

// Fills groupOfLine from index 1, so it needs one slot more than there are students. After a
// failure it may be partly filled.
DealingFileStatus readDealingFile(const char* name, std::int16_t* groupOfLine) {
  FILE* file = openDosFile(name);
  if (file == nullptr) return DealingFileStatus::cannotOpen;
  int needed = maleCount + femaleCount;
  DealingFileStatus status = DealingFileStatus::ok;
  char line[lineBufferSize];
  int lineNumber = 0;
  long group = 0;
  // The count is tested before the read, so lines beyond the last student are not looked at and
  // may hold anything.
  while (lineNumber < needed && std::fgets(line, sizeof line, file) != nullptr) {
    ++lineNumber;
    const char* p = line;
    // A line without a number gives its student the group of the line before.
    if (!scanInteger(p, 0, group) && lineNumber == 1) {
      status = DealingFileStatus::noFirstGroup;
      break;
    }
    // The range is checked while the number is still a long, before the cast to 16 bits could cut
    // it down to a valid group.
    if (group < 1 || group > classCount) {
      status = DealingFileStatus::badGroup;
      break;
    }
    groupOfLine[lineNumber] = static_cast<std::int16_t>(group);
  }
  std::fclose(file);
  if (status == DealingFileStatus::ok && lineNumber < needed)
    status = DealingFileStatus::tooFewLines;
  return status;
}

bool dealIntoGroups(const char* name) {
  std::int16_t lines = countLines(dealingFile);
  if (lines == 0) {
    builtInPattern(maleRank, maleCount);
    builtInPattern(femaleRank, femaleCount);
  } else if (lines < studentCount) {
    failTooFewLines(dealingFile);
  } else {
    static std::int16_t groupOfLine[studentSlots];
    // The count above may have passed on the strength of a long line counted twice, so the reader
    // checks the number of lines again.
    refuseDealingFile(readDealingFile(dealingFile, groupOfLine));
    dealFromFile(groupOfLine);
  }
  return writeDealtFile(name);
}
