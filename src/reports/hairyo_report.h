// HAIRYO.TXT: every 配慮 of HAIRYO.DEF with whether the assignment meets it, one condition per
// line for the year team's meeting and for a script that reads it back.
#pragma once

// False when the file cannot be written (lastFileError says why); the previous one stays whole.
bool writeHairyoReport(const char* fileName);
