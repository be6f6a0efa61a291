// The steps of a new assignment, in the order they run. Each writer returns false when its
// file cannot be written (lastFileError says why); the previous file then stays whole.
#pragma once

#include <cstdint>

// Ranks each sex by key score into maleRank and femaleRank and writes the file (KOUTEN1.DAT).
bool rankStudents(const char* name);
// Deals the ranked students into groups (KUMIWAKE.DEF or the built-in pattern) and writes the
// file (KOUTEN2.DAT).
bool dealIntoGroups(const char* name);
// Binds boys' and girls' groups into classes (BINDING.DEF, written with the default pairing
// when it is missing) and writes the file (KOUTEN3.DAT).
bool bindGroups(const char* name);
// Writes the assignment sorted by class, sex and key (KOUTEN4.DAT, KOUTEN.DAT).
bool saveAssignment(const char* name);
// Writes the assignment in table order (NOSORT.DAT).
bool writeUnsortedAssignment(const char* name);
// Keeps the KOUTEN.DAT a save is about to replace as KOUTEN.BAK (one generation), so the
// assignment saved before can always be had back; true when there is none. A KOUTEN.DAT that
// does not hold this year group's students leaves a KOUTEN.BAK that does as it is.
bool keepPreviousSave();

// The whole new assignment: the creating notice, then rank, deal, bind, read KOUTEN3.DAT back
// and save KOUTEN4.DAT. KOUTEN.DAT is neither written nor removed. It stops at the first file
// that cannot be written and returns false; unwrittenFile names that file.
bool buildNewAssignment();
extern const char* unwrittenFile;

// The dealing without KUMIWAKE.DEF: the n students at positions 1 .. n of the rank list get
// groups 1 .. classCount in a serpentine of sweeps, the bottom mirroring the top.
void builtInPattern(const std::int16_t* rank, int n);

// KUMIWAKE.DEF read and checked as a whole before anything is dealt: line p gives the group
// of rank position p, the boys' positions first, then the girls'.
enum class DealingFileStatus { ok, cannotOpen, tooFewLines, noFirstGroup, badGroup };
DealingFileStatus readDealingFile(const char* name, std::int16_t* groupOfLine);

// BINDING.DEF read and checked: line c binds a girls' group to class c, and every girls'
// group must be bound to exactly one class.
enum class BindingFileStatus { ok, cannotOpen, tooFewLines, badGroup, groupTwice };
BindingFileStatus readBindingFile(const char* name, std::int16_t* girlsGroupOfClass);
