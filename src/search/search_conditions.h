// The conditions screen of the correction: search type, classes, sexes, the ranges of the
// key and of every subject with the columns to show, the electives looked for and how, and
// the option column; confirmed with y, or started again from the defaults with n. Three keys
// of its own end it early at any step: a quick search, finding a student, and leaving.
#pragma once

#include "search/student_search.h"

enum ConditionsOutcome {
  conditionsConfirmed,    // y at the confirmation
  conditionsStartAgain,   // n at the confirmation: the screen begins again from the defaults
  conditionsQuickSearch,  // Enter at any step: the steps not taken keep their defaults
  conditionsFindStudent,  // /: a student is looked for by class and number or name instead
  conditionsLeft,         // BS: back to the menu without a search
};

// Runs the screen until the user confirms, searches at once, or leaves; for a search the
// elective masks are built. Never returns conditionsStartAgain.
ConditionsOutcome askSearchConditions(SearchConditions& conditions);
