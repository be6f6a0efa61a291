/*
 * Defines four report functions that take their arguments and do nothing.
 */
#include "reports/reports.h"

void writeTextReport(const char*) {}
void writeK3Report(const char*) {}
void writeLatexLandscape(const char*, int) {}
void writeLatexPortrait(const char*, int) {}
