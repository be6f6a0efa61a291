// The rank files: the line format shared by KOUTEN1.DAT .. KOUTEN4.DAT, KOUTEN.DAT and
// NOSORT.DAT, and the reader that turns one back into the student table.
#pragma once

void loadRankFile(const char* name);
