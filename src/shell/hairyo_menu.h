// What the simulation menu does for HAIRYO.DEF, kept beside it so that a year group without
// the file sees the menu as before: the file read at the start of a visit, the count of
// conditions not met under the menu's box, and the question before output.
#pragma once

// Reads HAIRYO.DEF; false when it has faults, which are then listed.
bool readHairyoForVisit();

// Counts the conditions the assignment does not meet; run with the statistics.
void countUnmetHairyo();

// The yellow line under the simulation menu's box while some condition is not met.
void drawUnmetHairyoLine();

// True when output may go on: every condition met, or the teacher answers yes.
bool confirmOutputWithUnmetHairyo();
