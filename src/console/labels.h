// Texts shared by the screens and every report.
#pragma once

// The two-column label of 0 .. 45: full-width "０" .. "９" for 0 to 9, "10" .. "45" beyond.
const char* classLabel(int n);

// "Ver.2.06", written in the title lines of the rank files and reports.
extern const char* const versionText;
