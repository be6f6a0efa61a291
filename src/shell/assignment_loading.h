// Reading an assignment into the simulation menu: only a rank file that holds this data file's
// students replaces the table, and the teacher is told which file does not and what is wrong.
// Nothing is written here: a file that does not match stays as it is until the next save.
#pragma once

// The assignment the menu starts from: KOUTEN.DAT, or KOUTEN4.DAT when there is none. When
// KOUTEN.DAT does not match, the previous save (KOUTEN.BAK) and then the assignment as built
// (KOUTEN4.DAT) are offered, each only when it matches. The file read, which the correction
// starts from; nullptr when nothing was read: the top menu comes back, for a new assignment
// with [1].
const char* loadStartingAssignment();

// Reads the named file; when it does not match, says so and waits for the space key, and the
// table keeps the assignment it had.
void readAssignment(const char* name);
