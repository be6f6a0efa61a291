// Search for students by conditions and step their new classes.
#pragma once

// True when some student's new class differs from the one it had before the visit: a step
// there and back again, a search that finds nobody, or leaving without a search, is none.
bool runSearchAndCorrection();
