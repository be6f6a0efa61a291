// The displays and the correction are not built yet: their menu items return at once.
#include "displays/displays.h"
#include "search/search_and_correction.h"

void runFrequencyDisplay() {}
void showClassTotals() {}
void showOldNewTable() {}
void runTopBottomDisplay() {}
void runClassLists() {}
void runSearchAndCorrection() {}
