// The key-score frequency display: a bar chart of the key scores of one class and sex set,
// counted in bands of 5 or 10 points.
#pragma once

#include "students/student_group.h"

enum BandWidth { bandWidth5 = 0, bandWidth10 = 1 };

// The chart of the class's boys, girls or all students, title included, from column 35.
void drawHistogram(int classNumber, StudentGroup group, int bandWidth);
// One bar: "|" in blue, then a cyan "*" per student; the cut-off-th "*" is yellow and the
// last, and no "*" passes the screen's last column.
void drawBar(int count, int cutoff);
