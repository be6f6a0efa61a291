// The old console's stream, read the way that console read it: CP932 text and the escape
// sequences the toolkit writes, turned into events on an 80 x 25 screen. The screen
// translation and the test screen both stand on this one reading, so they agree on every
// cell and every cursor position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int consoleColumns = 80;
constexpr int consoleRows = 25;

// What an attribute setter leaves in force. Every setter replaces the whole attribute: plain
// red after a blinking reverse is no longer blinking or reverse.
struct CellAttribute {
  bool reverse = false;
  bool blink = false;
  int colour = 37;  // 30 .. 37, the colour code of the sequence; 37 when none was given
  // The colour code whose meaning it has on a terminal without colour, 0 for its own: a mark
  // in a screen's highlight colour that means there what another colour means elsewhere.
  // The toolkit's own parameter 100 + code gives it.
  int colourlessAs = 0;
  bool operator==(const CellAttribute&) const = default;
};

struct ConsoleState {
  int column = 1;  // consoleColumns + 1 after the last column was written: the next
  int row = 1;     // character goes to the next row
  CellAttribute attribute;
  bool cursorHidden = false;
  bool functionKeyLineHidden = false;
};

enum class ConsoleEventKind {
  character,         // one character at (column, row), drawn in attribute
  newLine,           // carriage return and line feed; scrolls when on the last row
  moveCursor,        // to (column, row), already within the screen
  clearScreen,       // every cell blank, cursor home
  eraseLine,         // every cell of row blank
  attribute,         // a new attribute in force
  functionKeyLine,   // hidden or shown
  cursorVisibility,  // hidden or shown
};

struct ConsoleEvent {
  ConsoleEventKind kind;
  int column = 0;
  int row = 0;
  // character: its CP932 bytes (one, or two for a double-byte character). utf8 is empty when
  // the bytes are no CP932 character (a lead byte whose second byte was cut off, say).
  std::string_view bytes;
  std::string utf8;
  int width = 0;           // character: 1 or 2 columns
  bool ambiguous = false;  // character: narrow on terminals that draw ambiguous width narrow
  CellAttribute attribute;
  bool hidden = false;  // functionKeyLine, cursorVisibility
  bool scroll = false;  // newLine: the screen moves up one row
};

// Reads stream from state, appends its events and leaves state where the stream ends. Bytes
// the console would not show (control bytes, unknown sequences) give no event. The events'
// bytes point into stream.
void parseConsoleStream(std::string_view stream, ConsoleState& state,
                        std::vector<ConsoleEvent>& events);
