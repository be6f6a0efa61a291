// The steps of a new assignment, in the order they run.
#pragma once

// Ranks each sex by key score into maleRank and femaleRank and writes the file (KOUTEN1.DAT).
void rankStudents(const char* name);
// Deals the ranked students into groups (KUMIWAKE.DEF or the built-in pattern) and writes the
// file (KOUTEN2.DAT).
void dealIntoGroups(const char* name);
// Binds boys' and girls' groups into classes (BINDING.DEF) and writes the file (KOUTEN3.DAT).
void bindGroups(const char* name);
// Writes the assignment sorted by class, sex and key (KOUTEN4.DAT, KOUTEN.DAT).
void saveAssignment(const char* name);
// Writes the assignment in table order (NOSORT.DAT).
void writeUnsortedAssignment(const char* name);

// The whole new assignment: the creating notice, then rank, deal, bind, read KOUTEN3.DAT back
// and save KOUTEN4.DAT. KOUTEN.DAT is neither written nor removed.
void buildNewAssignment();
