// Screen output of the old console: cursor placement, colour and attribute setters, rows of
// blanks, line erasing and two kinds of coloured boxes. Columns and rows count from 1.
#pragma once

#include <cstdint>

// Colour numbers used by boxes and menus: blue is bit 0, red bit 1, green bit 2.
enum ColourIndex : int {
  colourBlack = 0,
  colourBlue = 1,
  colourRed = 2,
  colourMagenta = 3,
  colourGreen = 4,
  colourCyan = 5,
  colourYellow = 6,
  colourWhite = 7,
};

void clearScreen();  // "\033[2J": clears and puts the cursor at column 1, row 1
void hideFunctionKeyLine();
void showFunctionKeyLine();
void hideCursor();
void showCursor();

void moveCursor(std::int16_t column, std::int16_t row);
void resetAttributes();
void setRed();
void setCyan();
void setBlue();
void setMagenta();
void setGreen();
void setYellow();
void setReverse(int colour);
// A mark in colour (in reverse when reverse is set) that a terminal without colour draws as it
// draws colour shownAs, since the mark means what shownAs means elsewhere.
void setMarkColour(int colour, bool reverse, int shownAs);
void setBlinkReverseMagenta();
void setBlinkReverseYellow();
void printBlanks(int count);
void printBlankRun(int count);
void clearLines(int firstRow, int lastRow);
void fillBox(int column, int row, int width, int height, int colour);
void shadowBox(int column, int row, int width, int height, int style);
