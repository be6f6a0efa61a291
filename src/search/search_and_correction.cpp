// Not built yet: the menu item returns at once.
#include "search/search_and_correction.h"

void runSearchAndCorrection() {}
