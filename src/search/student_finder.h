// Finding students by their old class and number ("3-12") or by the start of their name or
// its reading, for the correction to list them at once.
#pragma once

#include <string_view>

// Fills searchIndex 1 .. the result with the students the text names, in table order.
int findStudents(std::string_view text);

// Asks for the text on a cleared screen; false when the user leaves with ESC.
bool askFindText(char (&text)[15]);
