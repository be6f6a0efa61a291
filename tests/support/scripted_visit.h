// In-process visits of the screens: a key script in the words a test reads, played on the
// scripted keyboard while a screen function runs, and a watched virtual screen that notes
// which screen the program showed at each wait, by what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/key_script.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_screen.h"

// Blank-separated steps: "1>7" in a menu moves the highlight from item 1 to item 7 and
// chooses it; any other step is a key word of playKeys ("esc", "down*3", "y").
void playScript(ScriptedKeyboard& keyboard, std::string_view script);

// Plays the script, runs the screen and flushes what it wrote. Fails when the screen did not
// return before the script ran out, or returned with keys left over.
::testing::AssertionResult runScripted(ScriptedKeyboard& keyboard, std::string_view script,
                                       const std::function<void()>& screen);

// Names the screen showing, or "" for one it does not know.
using ScreenRecogniser = std::function<std::string(const VirtualScreen&)>;

// The menus by the item they highlight ("top1", "sim1", "stu3", "out1"), the size-limit
// warning ("warn"), the questions ("save?", "kana?", "restore?", "hairyo?"), a file that could
// not be written ("fail"), the journal that does not fit ("unfit"), the list of HAIRYO.DEF's
// faults ("faults") and its check screen ("check").
std::string recogniseMenuScreen(const VirtualScreen& screen);

class WatchedScreen : public VirtualScreen {
 public:
  enum class Notes {
    freshScreens,  // at each wait after the screen was cleared
    everyChange,   // at each wait where the recognised screen differs from the last noted
  };

  explicit WatchedScreen(std::vector<ScreenRecogniser> recognisers = {recogniseMenuScreen},
                         Notes notes = Notes::freshScreens);

  void consume(std::string_view stream) override;

  // The screens noted so far, blank-separated ("sim1 sim5 save?").
  std::string shownText() const;
  void clearShown() { shown_.clear(); }

 private:
  std::string recognised() const;

  std::vector<ScreenRecogniser> recognisers_;
  Notes notes_;
  std::vector<std::string> shown_;
};
