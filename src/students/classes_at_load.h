// The new class each student had when the assignment was last loaded for correcting, so that
// a student moved since stands out and can be put back.
#pragma once

// Takes the new classes of the table as they are now.
void rememberClassesAtLoad();
// Forgets them (a table is built anew); until they are taken again no student counts as moved.
void forgetClassesAtLoad();
// Whether they were taken for this table.
bool classesAtLoadTaken();
// The class at load, or 0 when none was taken for this table.
int classAtLoad(int student);
// A student whose class differs from the one it had at load.
bool movedSinceLoad(int student);
