// Key presses written as words, for the screens that read keys and letters: "up", "down",
// "left", "right", "ret", "esc", "sp", "pgup" (ROLL UP), "pgdn" (ROLL DOWN), "other"; a single
// character is typed ("y", "n", "x"), and "bs" types the backspace a terminal sends. A word may
// repeat: "sp*3" is three spaces.
#pragma once

#include <string_view>

#include "support/scripted_keyboard.h"

void playKeys(ScriptedKeyboard& keyboard, std::string_view script);
