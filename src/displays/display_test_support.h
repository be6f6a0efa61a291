// What the tests of the displays share: key scripts written as the keys read, a run of a
// display until it returns or its keys run out, and the attributes the displays draw in.
#pragma once

#include <sstream>
#include <string>

#include "console/keys.h"
#include "platform/console_stream.h"
#include "platform/screen_sink.h"
#include "support/scripted_keyboard.h"

// "↓ → sp esc ret x": the cursor keys, the space bar, ESC, RETURN and any other key.
inline void pressScript(ScriptedKeyboard& keyboard, const std::string& script) {
  std::istringstream steps(script);
  std::string step;
  while (steps >> step) {
    if (step == "↑") keyboard.press(keyUp);
    if (step == "↓") keyboard.press(keyDown);
    if (step == "←") keyboard.press(keyLeft);
    if (step == "→") keyboard.press(keyRight);
    if (step == "sp") keyboard.press(keySpace);
    if (step == "esc") keyboard.press(keyEsc);
    if (step == "ret") keyboard.press(keyReturn);
    if (step == "x") keyboard.press(keyOther);
  }
}

// Plays the script into the display; true when the display returned by itself, false when it
// was still waiting for a key when the script ran out. The screen is flushed either way.
inline bool playDisplay(ScriptedKeyboard& keyboard, const std::string& script, void (*display)()) {
  pressScript(keyboard, script);
  bool returned = true;
  try {
    display();
  } catch (const ScriptExhausted&) {
    returned = false;
  }
  screenFlush();
  return returned;
}

inline int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

inline constexpr CellAttribute plain{};
inline constexpr CellAttribute red{false, false, 31};
inline constexpr CellAttribute green{false, false, 32};
inline constexpr CellAttribute yellow{false, false, 33};
inline constexpr CellAttribute blue{false, false, 34};
inline constexpr CellAttribute magenta{false, false, 35};
inline constexpr CellAttribute cyan{false, false, 36};
inline constexpr CellAttribute reverseRed{true, false, 31};
inline constexpr CellAttribute reverseGreen{true, false, 32};
inline constexpr CellAttribute reverseBlue{true, false, 34};
inline constexpr CellAttribute reverseMagenta{true, false, 35};
inline constexpr CellAttribute reverseCyan{true, false, 36};
