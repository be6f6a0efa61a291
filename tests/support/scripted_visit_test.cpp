/*
 * Checks how script steps become keys, when a scripted visit counts as failed, and which screens a
 * watched screen notes.
 */
#include "support/scripted_visit.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "platform/screen_sink.h"

namespace {

// "3>1" gives two ups and Return, "2>2" Return alone; 'y' is left for readCharacter.
TEST(ScriptedVisit, ScriptStepsBecomeKeysAndCharacters) {
  ScriptedKeyboard keyboard;
  playScript(keyboard, "3>1 1>3 2>2 pgdn*2 esc y");
  for (int key : {keyUp, keyUp, keyReturn, keyDown, keyDown, keyReturn, keyReturn, keyRollDown,
                  keyRollDown, keyEsc})
    EXPECT_EQ(readKey(), key);
  EXPECT_EQ(readCharacter(), 'y');
  EXPECT_EQ(keyboard.remaining(), 0u);
}

// "up" runs out at the second read, while "up down esc" leaves esc over. That key stays queued, so
// the failing case with leftovers comes last.
TEST(ScriptedVisit, AVisitFailsWhenTheScreenAndTheScriptDisagree) {
  ScriptedKeyboard keyboard;
  auto readsTwoKeys = [] {
    readKey();
    readKey();
  };
  EXPECT_TRUE(runScripted(keyboard, "up down", readsTwoKeys));
  EXPECT_FALSE(runScripted(keyboard, "up", readsTwoKeys));
  EXPECT_FALSE(runScripted(keyboard, "up down esc", readsTwoKeys));
}

// The first row names the screen: "A" is drawn on a cleared screen, "B" over it, twice.
TEST(ScriptedVisit, TheWatchedScreenNotesFreshScreensOrEveryChange) {
  const struct {
    WatchedScreen::Notes notes;
    const char* shown;
  } cases[] = {{WatchedScreen::Notes::freshScreens, "A"},
               {WatchedScreen::Notes::everyChange, "A B"}};
  for (const auto& c : cases) {
    WatchedScreen screen({[](const VirtualScreen& s) { return s.rowText(1); }}, c.notes);
    // Flushed one at a time to give three streams. The clear sequence is in the first alone, and
    // the second "B" equals the last one noted.
    for (const char* drawn : {"\033[2J\033[1;1HA", "\033[1;1HB", "\033[1;1HB"}) {
      screenWrite(drawn);
      screenFlush();
    }
    EXPECT_EQ(screen.shownText(), c.shown);
  }
}

}  // namespace
