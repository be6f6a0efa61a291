// The old/new class table: how the students of each old class are spread over the new
// classes, with the old classes' tallies, the new classes' sizes and the grade's, a page each
// for the boys, the girls and all students.
#pragma once

#include "displays/sex_page_selector.h"

// Clears the screen and draws the page, the selector's labels included.
void drawOldNewPage(SexPage page);
