// The title screen, shown once at start; any key continues.
#pragma once

#include <string>

void showTitle();

// In the title's place, why the program does not start (CP932 texts, each cut to the box):
// a headline in red and two lines below it; any key continues.
void showRefusal(const std::string& headline, const std::string& first, const std::string& second);
