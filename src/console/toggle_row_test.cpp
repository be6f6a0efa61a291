/*
 * Runs a toggle row on scripted keys against a virtual screen and checks the state it leaves, the
 * cells it draws and the time it waits. Each test sets up its own screen and queues its keys
 * before the row starts, because the row reads until its end key comes or the script runs out. The
 * last test calls the marker functions directly, without a row.
 */
#include "console/toggle_row.h"

#include <gtest/gtest.h>

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_screen.h"

namespace {

ToggleRow subjectRow(int endKey, bool closingPause) {
  return {11, 5, "〔表  示〕"_sj, setYellow, "〔非表示〕"_sj, 15, 6, endKey, closingPause};
}

TEST(ToggleRow, UpAndDownFlipAndOnlyTheEndKeyEnds) {
  const struct {
    std::initializer_list<int> keys;
    int endKey;
    std::int16_t state;
  } cases[] = {
      {{keySpace}, keySpace, 1},
      {{keyUp, keySpace}, keySpace, 0},
      {{keyUp, keyUp, keySpace}, keySpace, 1},
      {{keyDown, keyLeft, keyRight, keyReturn, keyEsc, keyRollUp, keyRollDown, keyOther, keySpace},
       keySpace,
       0},
      {{keyDown, keySpace, keyEsc}, keyEsc, 0},
      {{keySpace, keyEsc}, keyEsc, 1},
  };
  for (const auto& c : cases) {
    VirtualScreen screen;
    ScriptedKeyboard keyboard;
    for (int key : c.keys) keyboard.press(key);
    // From 1, an odd number of up or down presses ends at 0 and an even number at 1.
    std::int16_t state = 1;
    runToggleRow(subjectRow(c.endKey, true), state);
    screenFlush();
    EXPECT_EQ(state, c.state);
    // A key left in the queue would mean that the row stopped before its end key.
    EXPECT_EQ(keyboard.remaining(), 0u);
    EXPECT_EQ(screen.utf8At(11, 5, 10), c.state == 1 ? "〔表  示〕" : "〔非表示〕");
    EXPECT_EQ(screen.attributeAt(11, 5).colour, c.state == 1 ? 33 : 31);
    EXPECT_EQ(screen.textAt(15, 6, 2), "  ");  // the marker is gone once the row ends
  }
}

TEST(ToggleRow, DrawsItsLabelAndMarkerBeforeTheFirstKey) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  std::int16_t state = 0;
  // With no key queued the first read throws, so the cells show just what is drawn before any
  // input.
  EXPECT_THROW(runToggleRow(subjectRow(keySpace, true), state), ScriptExhausted);
  EXPECT_EQ(screen.utf8At(11, 5, 10), "〔非表示〕");
  EXPECT_EQ(screen.attributeAt(11, 5).colour, 31);
  EXPECT_EQ(screen.utf8At(15, 6, 2), "♂");
  EXPECT_EQ(screen.attributeAt(15, 6).colour, 33);
}

TEST(ToggleRow, PausesFiveAfterAFlipAndTenAfterTheRowWhenAsked) {
  for (bool closingPause : {true, false}) {
    VirtualScreen screen;
    ScriptedKeyboard keyboard;
    keyboard.press(keyUp);
    keyboard.press(keySpace);
    std::int16_t state = 1;
    long before = delayUnitsRun;
    runToggleRow(subjectRow(keySpace, closingPause), state);
    // Each pause counts one unit more than asked: the single flip gives 5 + 1 = 6 and the closing
    // pause 10 + 1 = 11.
    EXPECT_EQ(delayUnitsRun - before, 6 + (closingPause ? 11 : 0)) << closingPause;
  }
}

TEST(FieldMarkers, MarkerAndPointerAreYellowAndTheEraserBlanks) {
  VirtualScreen screen;
  drawFieldMarker(23, 8);
  drawRowPointer(1, 2);
  eraseFieldMarker(1, 2, 2);
  eraseFieldMarker(23, 8, 0);  // a width below 1 erases nothing
  // The x lands at column 3 of row 2, right after the two blanks, because the zero-width erase
  // does not move the cursor. The attribute check on that cell depends on this.
  screenWrite("x");
  screenFlush();
  EXPECT_EQ(screen.utf8At(23, 8, 2), "♂");
  EXPECT_EQ(screen.attributeAt(23, 8).colour, 33);
  EXPECT_EQ(screen.textAt(1, 2, 2), "  ");
  EXPECT_EQ(screen.attributeAt(3, 2), CellAttribute{});  // attributes reset by the eraser
  drawRowPointer(1, 3);
  screenFlush();
  EXPECT_EQ(screen.textAt(1, 3, 2), "=>");
  EXPECT_EQ(screen.attributeAt(1, 3).colour, 33);
}

}  // namespace
