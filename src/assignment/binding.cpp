/*
 * Binds the girls' groups to the classes and writes the bound rank file. A boy's group number
 * already is his class, so bindGroups needs only the girls' group of each class, from BINDING.DEF
 * or, when that has no lines, from a default pairing it also saves there. It turns that table
 * round to give the class of each girls' group and writes the records from it. newClass is read
 * here but not changed.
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

constexpr const char* bindingFile = "BINDING.DEF";
constexpr int lineBufferSize = 300;
// Each number takes two digits at most, so "101" is read as class 10 and group 1.
constexpr int numberWidth = 2;

// Class 1 gets the last girls' group, class C the first.
void defaultPairing(std::int16_t* girlsGroupOfClass) {
  for (int c = 1; c <= classCount; ++c)
    girlsGroupOfClass[c] = static_cast<std::int16_t>(classCount - c + 1);
}

// Uses the same formula as defaultPairing, and the two must stay in step: this run takes its
// pairing from the array, later runs from the file.
bool createDefaultBindingFile() {
  FILE* file = createDosFile(bindingFile);
  if (file == nullptr) return false;
  for (int c = 1; c <= classCount; ++c) std::fprintf(file, "%d  %d\n", c, classCount - c + 1);
  return closeDosFile(file);
}

// The first number names the class for the reader of the file only; the line number decides.
bool readGirlsGroup(const char* line, long& group) {
  // The class number must still be scanned, as the second scan goes on where the first stopped.
  long ignored;
  return scanInteger(line, numberWidth, ignored) && scanInteger(line, numberWidth, group);
}

// The cases rely on the fail calls not returning; one that came back would run into the next case.
void refuseBindingFile(BindingFileStatus status) {
  switch (status) {
    case BindingFileStatus::ok:
      return;
    case BindingFileStatus::cannotOpen:
      failUnreadableDefinition();
    case BindingFileStatus::tooFewLines:
      failTooFewLines(bindingFile);
    case BindingFileStatus::badGroup:
      failWithMessage("%s の女子の組番号が不正です。\n"_sj, bindingFile);
    case BindingFileStatus::groupTwice:
      failWithMessage("%s の女子の組が重複しています。\n"_sj, bindingFile);
  }
}

// False when the default pairing's BINDING.DEF cannot be written.
bool readPairing(std::int16_t* girlsGroupOfClass) {
  // A missing file and an empty one both count 0 lines and get the default.
  std::int16_t lines = countLines(bindingFile);
  if (lines == 0) {
    defaultPairing(girlsGroupOfClass);
    if (!createDefaultBindingFile()) {
      unwrittenFile = bindingFile;
      return false;
    }
  } else if (lines < classCount) {
    failTooFewLines(bindingFile);
  } else {
    refuseBindingFile(readBindingFile(bindingFile, girlsGroupOfClass));
  }
  return true;
}

bool writeBoundFile(const char* name, const std::int16_t* classOfGirlsGroup) {
  FILE* file = createRankFile(name, RankFileKind::bound);
  if (file == nullptr) return false;
  for (int p = 1; p <= maleCount; ++p)
    writeRankRecord(file, RankFileKind::bound, maleRank[p], newClass[maleRank[p]]);
  for (int p = 1; p <= femaleCount; ++p) {
    int girl = femaleRank[p];
    // With the default pairing of 4 classes, a girl in group 1 is written with class 4.
    writeRankRecord(file, RankFileKind::bound, girl, classOfGirlsGroup[newClass[girl]]);
  }
  return finishRankFile(file);
}

}  // namespace

// Lines after the first classCount are not read. On a failure the entries of the lines before it
// are already filled in.
BindingFileStatus readBindingFile(const char* name, std::int16_t* girlsGroupOfClass) {
  FILE* file = openDosFile(name);
  if (file == nullptr) return BindingFileStatus::cannotOpen;
  BindingFileStatus status = BindingFileStatus::ok;
  bool named[maxClasses + 1] = {};
  char line[lineBufferSize];
  int c = 0;
  while (c < classCount && std::fgets(line, sizeof line, file) != nullptr) {
    ++c;
    long group;
    // The range test must come first, because group then indexes named.
    if (!readGirlsGroup(line, group) || group < 1 || group > classCount) {
      status = BindingFileStatus::badGroup;
      break;
    }
    // Every girls' group must go to exactly one class: C lines naming C different groups.
    if (named[group]) {
      status = BindingFileStatus::groupTwice;
      break;
    }
    named[group] = true;
    girlsGroupOfClass[c] = static_cast<std::int16_t>(group);
  }
  std::fclose(file);
  if (status == BindingFileStatus::ok && c < classCount) status = BindingFileStatus::tooFewLines;
  return status;
}

bool bindGroups(const char* name) {
  std::int16_t girlsGroupOfClass[maxClasses + 1] = {};
  if (!readPairing(girlsGroupOfClass)) return false;
  std::int16_t classOfGirlsGroup[maxClasses + 1] = {};
  // Girls' groups 2, 3, 4, 1 for classes 1 to 4 give classes 4, 1, 2, 3 for groups 1 to 4.
  for (int g = 1; g <= classCount; ++g)
    for (int c = 1; c <= classCount; ++c)
      if (girlsGroupOfClass[c] == g) classOfGirlsGroup[g] = static_cast<std::int16_t>(c);
  return writeBoundFile(name, classOfGirlsGroup);
}
