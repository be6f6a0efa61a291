// The fixture of the in-process screen tests: a test screen (a VirtualScreen or one that notes
// more) and the scripted keyboard, the screen sink and the keyboard device while the test runs.
#pragma once

#include <gtest/gtest.h>

#include "platform/screen_sink.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_screen.h"

template <typename Screen = VirtualScreen>
class ScreenTest : public ::testing::Test {
 protected:
  // The test starts from a screen that has received nothing.
  void SetUp() override {
    screenFlush();
    screen.clearStream();
  }

  Screen screen;
  ScriptedKeyboard keyboard;
};
