/*
 * Turns screen operations into escape sequences for the screen sink. The setters change the
 * attributes of whatever is written next and leave them set; clearLines, fillBox and shadowBox set
 * their own colour and reset the attributes at the end. Blanks drawn in reverse show as solid
 * colour, which is how the boxes are made.
 */
#include "console/screen.h"

#include "platform/screen_sink.h"

namespace {

constexpr int screenWidth = 80;

// The colour code of each ColourIndex in the select-graphic-rendition sequence.
constexpr int colourCode[8] = {30, 34, 31, 35, 32, 36, 33, 37};

// The 80 prepared runs of 1 to 80 blanks, so a box row costs one write.
const char* blankRun(int count) {
  static const char blanks[screenWidth + 1] =
      "                                                                                ";
  // The pointer enters the 80 blanks near the end: 3 blanks start at offset 77.
  return blanks + (screenWidth - count);
}

}  // namespace

void clearScreen() { screenWrite("\033[2J"); }
void hideFunctionKeyLine() { screenWrite("\033[>1h"); }
void showFunctionKeyLine() { screenWrite("\033[>1l"); }
void hideCursor() { screenWrite("\033[>5h"); }
void showCursor() { screenWrite("\033[>5l"); }

// The sequence wants the row first, the parameters give the column first.
void moveCursor(std::int16_t column, std::int16_t row) { screenPrintf("\033[%d;%dH", row, column); }

void resetAttributes() { screenWrite("\033[m"); }
void setRed() { screenWrite("\033[31m"); }
void setCyan() { screenWrite("\033[36m"); }
void setBlue() { screenWrite("\033[34m"); }
void setMagenta() { screenWrite("\033[35m"); }
void setGreen() { screenWrite("\033[32m"); }
void setYellow() { screenWrite("\033[33m"); }
// The mask keeps the index inside the table: 9 & 7 = 1.
void setReverse(int colour) { screenPrintf("\033[7;%dm", colourCode[colour & 7]); }
void setMarkColour(int colour, bool reverse, int shownAs) {
  screenPrintf("\033[%s%d;%dm", reverse ? "7;" : "", colourCode[colour & 7],
               100 + colourCode[shownAs & 7]);
}
void setBlinkReverseMagenta() { screenWrite("\033[5;7;35m"); }
void setBlinkReverseYellow() { screenWrite("\033[5;7;33m"); }

void printBlanks(int count) {
  for (int i = 0; i < count; ++i) screenWrite(" ", 1);
}

void printBlankRun(int count) {
  // A count outside 1 to 80 would point outside the array.
  if (count >= 1 && count <= screenWidth) screenWrite(blankRun(count), count);
}

void clearLines(int firstRow, int lastRow) {
  setReverse(colourBlack);
  for (int row = firstRow; row <= lastRow; ++row) {
    moveCursor(1, row);
    screenWrite("\033[2K");
  }
  resetAttributes();
}

void fillBox(int column, int row, int width, int height, int colour) {
  setReverse(colour);
  for (int i = 0; i < height; ++i) {
    moveCursor(column, row + i);
    printBlanks(width);
  }
  resetAttributes();
}

void shadowBox(int column, int row, int width, int height, int style) {
  // Style 1 fills in blue, against which a blue shadow would not show.
  const int shadow = style == 1 ? colourRed : colourBlue;
  setReverse(style);
  for (int i = 0; i < height; ++i) {
    moveCursor(column, row + i);
    printBlankRun(width);
    // The first row gets no shadow, so the shadow sits one row lower.
    if (i >= 1) {
      setReverse(shadow);
      screenWrite(" ", 1);
      setReverse(style);
    }
  }
  moveCursor(column + 1, row + height);
  setReverse(shadow);
  printBlanks(width);
  resetAttributes();
}
