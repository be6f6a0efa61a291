// What the screen tests share: a run of a display (or any screen that reads keys) until it
// returns or its keys run out, a count of what the screen received, and the attributes the
// screens draw in.
#pragma once

#include <functional>
#include <string>

#include "platform/console_stream.h"
#include "platform/screen_sink.h"
#include "support/key_script.h"
#include "support/scripted_keyboard.h"

// Plays the key script (support/key_script.h) into the display; true when it returned by itself,
// false when it was still waiting for a key when the script ran out. The screen is flushed either
// way.
inline bool playDisplay(ScriptedKeyboard& keyboard, const std::string& script,
                        const std::function<void()>& display) {
  playKeys(keyboard, script);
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
