// The status row of the result lists, redrawn at every step: for the student under the
// pointer the class it is in now and, once moved, the class it had when the assignment was
// loaded ("元"), each with its boys, girls, all and key average (a class over the size limit
// in red); then the keys that put the student back and take the last step back, or 固定 for
// a student HAIRYO.DEF fixes to its class.
#pragma once

void drawCorrectionStatus(int row, int student);
