// The conditions screen of the correction: search type, classes, sexes, the ranges of the
// key and of every subject with the columns to show, the electives looked for and how, and
// the option column; confirmed with y, or started again from the defaults with n.
#pragma once

#include "search/student_search.h"

// Runs the screen until the user confirms; the elective masks are built.
SearchConditions askSearchConditions();
