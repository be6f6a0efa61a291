/*
 * Checks the scripted keyboard through the program's own readKey and readCharacter, including what
 * happens when the script runs out.
 */
#include "support/scripted_keyboard.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace {

// Five events are consumed, not seven keys: each held pair is one event, and press(keyLeft, 2)
// makes two.
TEST(ScriptedKeyboard, KeysHeldTogetherReachReadKeyAsOnePress) {
  ScriptedKeyboard keyboard;
  keyboard.pressKeys({keyReturn, keyRollDown});
  keyboard.pressKeys({keyUp, keyDown});
  keyboard.press(keyLeft, 2);
  keyboard.pressKeys({keyOther});
  EXPECT_EQ(readKey(), keyRollDown);
  EXPECT_EQ(readKey(), keyDown);
  EXPECT_EQ(readKey(), keyLeft);
  EXPECT_EQ(readKey(), keyLeft);
  EXPECT_EQ(readKey(), keyOther);
  EXPECT_EQ(keyboard.consumed(), 5u);
}

// The first four events are typed characters read as keys, so 'y' arrives as keyOther; the next
// four are keys read as characters, so keyDown gives 0.
TEST(ScriptedKeyboard, CharactersAndKeysAnswerBothReaders) {
  ScriptedKeyboard keyboard;
  keyboard.typeText("\r \033y");
  keyboard.pressKeys({keyReturn});
  keyboard.pressKeys({keySpace});
  keyboard.pressKeys({keyEsc});
  keyboard.pressKeys({keyDown});
  keyboard.typeCharacter('N');
  EXPECT_EQ(readKey(), keyReturn);
  EXPECT_EQ(readKey(), keySpace);
  EXPECT_EQ(readKey(), keyEsc);
  EXPECT_EQ(readKey(), keyOther);
  EXPECT_EQ(readCharacter(), '\r');
  EXPECT_EQ(readCharacter(), ' ');
  EXPECT_EQ(readCharacter(), 27);
  EXPECT_EQ(readCharacter(), 0);
  EXPECT_EQ(readCharacter(), 'N');
}

// The fourth readKey throws before the increment, which leaves moves at 3.
TEST(ScriptedKeyboard, AnExhaustedScriptEndsTheLoopThatReadsOn) {
  ScriptedKeyboard keyboard;
  keyboard.press(keyDown, 3);
  int moves = 0;
  EXPECT_THROW(
      for (;;) {
        readKey();
        ++moves;
      },
      ScriptExhausted);
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(keyboard.consumed(), 3u);
  EXPECT_EQ(keyboard.remaining(), 0u);
  EXPECT_THROW(readCharacter(), ScriptExhausted);
}

}  // namespace
