// Not built yet: the menu item returns at once.
#include "displays/displays.h"

void showClassTotals() {}
