// The screen translation: the old console's stream turned into what a modern terminal
// shows the same way, with the old geometry kept (80 x 25, a double-byte character two
// columns wide) and nothing from a data file able to reach the terminal as a control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console_stream.h"

struct TerminalTraits {
  bool shiftJis = false;       // the terminal reads CP932 itself: text bytes go through as they are
  bool ambiguousWide = false;  // the terminal draws East Asian ambiguous width two columns wide
  // NO_COLOR: no colour at all; what colour alone marked (the highlight, the markers and
  // pointers) is marked with reverse and bold instead.
  bool noColour = false;
};

// Appends to out the terminal's sequences for stream read from state.
void translateConsoleStream(std::string_view stream, ConsoleState& state,
                            const TerminalTraits& traits, std::string& out);

// Makes the screen sink a translation onto the file descriptor, one write per flush.
void installScreenTranslation(int fd, const TerminalTraits& traits);

// Writes the whole screen again, cell by cell with its attributes, and the cursor and
// attribute where the last flush left them: what the terminal lost in a resize comes back.
void repaintTranslatedScreen();

// The text of every row the translated screen shows anything on (CP932, trailing blanks
// left out).
std::vector<std::string> translatedScreenRows();
