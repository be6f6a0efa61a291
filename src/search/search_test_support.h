// What the tests of the correction share: key scripts written as words, and the key words of
// a pass through the conditions screen that keeps every default.
#pragma once

#include <sstream>
#include <string>

#include "console/keys.h"
#include "platform/text_encoding.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_screen.h"

// Words separated by blanks: up dn lt rt sp esc ru (ROLL UP) rd (ROLL DOWN), a word of one
// character is that character typed, and "word*n" repeats a word n times.
inline void play(ScriptedKeyboard& keyboard, const std::string& script) {
  std::istringstream words(script);
  std::string word;
  while (words >> word) {
    int times = 1;
    std::size_t star = word.find('*');
    if (star != std::string::npos) {
      times = std::stoi(word.substr(star + 1));
      word = word.substr(0, star);
    }
    static const struct {
      const char* word;
      int key;
    } keys[] = {{"up", keyUp},     {"dn", keyDown},     {"lt", keyLeft},
                {"rt", keyRight},  {"sp", keySpace},    {"esc", keyEsc},
                {"ru", keyRollUp}, {"rd", keyRollDown}, {"ret", keyReturn}};
    bool pressed = false;
    for (const auto& key : keys)
      if (word == key.word) {
        keyboard.press(key.key, times);
        pressed = true;
      }
    if (!pressed)
      for (int i = 0; i < times; ++i) keyboard.typeCharacter(word[0]);
  }
}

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
