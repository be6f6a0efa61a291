// HAIRYO.TXT: every 配慮 of HAIRYO.DEF with whether the assignment meets it, one condition per
// line for the year team's meeting and for a script that reads it back.
#pragma once

void writeHairyoReport(const char* fileName);
