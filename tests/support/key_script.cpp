/*
 * Splits a script at white space and passes each word to the scripted keyboard, as a typed
 * character or a named key, as often as its star suffix says.
 */
#include "support/key_script.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "console/keys.h"

namespace {

int keyCodeNamed(const std::string& word) {
  static const struct {
    const char* name;
    int code;
  } names[] = {{"up", keyUp},         {"down", keyDown},  {"left", keyLeft}, {"right", keyRight},
               {"ret", keyReturn},    {"esc", keyEsc},    {"sp", keySpace},  {"pgup", keyRollUp},
               {"pgdn", keyRollDown}, {"other", keyOther}};
  for (const auto& name : names)
    if (word == name.name) return name.code;
  throw std::invalid_argument("no key is named " + word);
}

}  // namespace

void playKeys(ScriptedKeyboard& keyboard, std::string_view script) {
  std::istringstream words{std::string(script)};
  std::string word;
  while (words >> word) {
    int times = 1;
    // For "sp*3" the count is 3 and the word shrinks to "sp". A star needs a number after it,
    // since std::stoi throws without one.
    if (std::size_t star = word.find('*'); star != std::string::npos) {
      times = std::stoi(word.substr(star + 1));
      word.resize(star);
    }
    for (int i = 0; i < times; ++i) {
      // Single characters are taken first, so a key name needs at least two.
      if (word.size() == 1)
        keyboard.typeCharacter(word[0]);
      else if (word == "bs")
        keyboard.typeCharacter('\x7f');
      else
        keyboard.press(keyCodeNamed(word));
    }
  }
}
