// Texts shared by the screens and every report.
#pragma once

#include <string>

// The two-column label of 0 .. 45: full-width "０" .. "９" for 0 to 9, "10" .. "45" beyond.
const char* classLabel(int n);

// "Ver.2.06", written in the title lines of the rank files and reports.
extern const char* const versionText;

// The printf family's text as a string, for rows that are built before they are drawn.
std::string formattedText(const char* format, ...) __attribute__((format(printf, 1, 2)));
