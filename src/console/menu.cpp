/*
 * Runs the vertical menus, the busy notices and the yes/no prompt. The public menu functions all
 * end in runMenuWith, which draws the box, items and hint, then loops over readKey until RETURN
 * and returns the index, counted from 0. setMenuNote leaves a pointer in menuNote that the next
 * menu takes and clears, so a note shows in one menu.
 */
#include "console/menu.h"

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"

namespace {

const char* menuNote = nullptr;
constexpr int noteRow = 22;

// Where the menus leave the screen empty: below the tallest box, above the key hint.
void drawNote(const char* note) {
  moveCursor(14, noteRow);
  setReverse(colourCyan);
  screenWrite(" ");
  screenWrite(note);
  screenWrite(" ");
  resetAttributes();
}

void drawItem(int column, int row, const char* const items[], int index, int colour) {
  // One in from the box's corner, as the box has a one-cell border around the items.
  moveCursor(column + 1, row + index + 1);
  setReverse(colour);
  screenWrite(items[index]);
}

void showNotice(int bandWidth, const char* title) {
  clearScreen();
  setReverse(colourRed);
  for (int line = 0; line < 3; ++line) {
    printBlankRun(bandWidth);
    screenWrite("\n");
  }
  // Row 2 is the middle of the three-row band.
  moveCursor(3, 2);
  setBlinkReverseYellow();
  screenWrite(title);
  setReverse(colourMagenta);
  screenWrite("少しお待ち下さい。\n"_sj);
  resetAttributes();
  // The work comes after the notice and no key is read until it is done: the notice goes to
  // the terminal now, or it would show only when the work is over.
  screenFlush();
}

int runMenuWith(int column, int row, int width, int count, const char* const items[],
                int itemColour, int style, int highlightColour, int initial, void (*drawBelow)()) {
  clearScreen();
  shadowBox(column, row, width + 2, count + 2, style);
  for (int i = 0; i < count; ++i) {
    moveCursor(column + 1, row + i + 1);
    setReverse(itemColour);
    screenWrite(items[i]);
    screenWrite("\n");
  }
  moveCursor(14, 24);
  setBlinkReverseMagenta();
  screenWrite(" ↓キー、↑キーで選択して、リターン・キーを押す。"_sj);
  resetAttributes();
  if (drawBelow != nullptr) drawBelow();
  // An index past the end wraps: 9 with 4 items gives 1. count must not be 0.
  int h = initial % count;
  drawItem(column, row, items, h, highlightColour);
  const char* note = menuNote;
  menuNote = nullptr;
  if (note != nullptr) drawNote(note);
  // A key that moves nothing, so the first pass only redraws the initial item.
  int key = keySpace;
  do {
    // Takes the highlight off the old item before h changes.
    drawItem(column, row, items, h, itemColour);
    if (key == keyUp) {
      --h;
      pause(3);
    } else if (key == keyDown) {
      ++h;
      pause(3);
    }
    // Up from item 0 runs pause(3) and pause(5), 4 + 6 = 10 units.
    if (h < 0) {
      h = count - 1;
      pause(5);
    } else if (h >= count) {
      h = 0;
      pause(5);
    }
    drawItem(column, row, items, h, highlightColour);
    key = readKey();
    // The first key of any kind, RETURN included, removes the note.
    if (note != nullptr) {
      clearLines(noteRow, noteRow);
      note = nullptr;
    }
  } while (key != keyReturn);
  resetAttributes();
  return h;
}

}  // namespace

int runMenu(int column, int row, int width, int count, const char* const items[], int itemColour,
            int style, int highlightColour, int initial) {
  return runMenuWith(column, row, width, count, items, itemColour, style, highlightColour, initial,
                     nullptr);
}

int runStandardMenu(int width, int count, const char* const items[], int initial) {
  return runStandardMenu(width, count, items, initial, nullptr);
}

int runStandardMenu(int width, int count, const char* const items[], int initial,
                    void (*drawBelow)()) {
  return runMenuWith(2, 2, width, count, items, colourGreen, 2, colourMagenta, initial, drawBelow);
}

void setMenuNote(const char* text) { menuNote = text; }

void showUpdatingNotice() { showNotice(32, "更新中！！"_sj); }
void showOutputNotice() { showNotice(36, "結果出力中！！"_sj); }
void showCreatingNotice() { showNotice(36, "新規作成中！！"_sj); }
void showExchangingNotice() { showNotice(36, "交換を計算中！！"_sj); }

int askYesNo(void (*drawQuestion)()) {
  // Any other character draws the question again before the next read.
  for (;;) {
    drawQuestion();
    int c = readCharacter();
    if (c == 'Y' || c == 'y') return 1;
    if (c == 'N' || c == 'n') return 0;
  }
}
