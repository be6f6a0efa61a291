// Class changes made by hand in the correction: the one place where a student's class is
// changed (and where a change that must not be made would be refused), each journalled at
// once; the assignment as the simulation menu loads it; and the unsaved steps of an earlier
// run put back.
#pragma once

#include "assignment/correction_journal.h"

// Takes the classes of the rank file just read as the classes at load, and journals the load.
void takeClassesAtLoad(const char* rankFile);

void changeStudentClass(int student, int to);

enum class RestoreResult { applied, madeOnAnotherFile, studentNotFound, classDiffers };

// Applies every step when each fits the table (its student found by old class, number and
// name, in the class the step starts from); otherwise none, and failed is the step that did
// not fit.
RestoreResult restoreSteps(const UnsavedSteps& unsaved, const char* loadedFile,
                           const JournalStep*& failed);
