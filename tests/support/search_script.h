// What the tests of the correction share: the key words (see key_script.h) of a pass through
// the conditions screen that keeps every default, and a look at the screen.
#pragma once

#include <string>

#include "platform/text_encoding.h"
#include "support/virtual_screen.h"

// The keys of each step when every default is kept; the class and sex steps select the
// first class and the boys.
inline std::string keptSubjects(int subjects) {
  std::string words;
  for (int k = 0; k < subjects; ++k) words += " sp esc";
  return words;
}
inline std::string keptElectives(int sets) {
  const char* letters[3] = {"q", "a", "z"};
  std::string words;
  for (int set = 0; set < sets; ++set) words += std::string(" ") + letters[set] + " sp esc";
  return words;
}
// Up to the option row (or the confirmation without one).
inline std::string keptUpToTheOption(int subjects, int sets) {
  return "sp up esc up sp esc" + keptSubjects(subjects) + keptElectives(sets);
}

// What the screen shows at (column, row) over as many columns as the UTF-8 text takes.
inline std::string shownLike(const VirtualScreen& screen, int column, int row,
                             const std::string& text) {
  return screen.utf8At(column, row, static_cast<int>(utf8ToCp932(text).size()));
}
