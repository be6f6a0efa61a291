#include "shell/title.h"

#include <gtest/gtest.h>

#include "support/scripted_keyboard.h"
#include "support/virtual_screen.h"

namespace {

TEST(TitleScreen, FannedBoxesAndFourLinesOfText) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  keyboard.typeCharacter('x');  // any key continues
  showTitle();
  // Before the key: the screen as the title left it, captured from the stream.
  VirtualScreen replay;
  replay.consume(screen.stream().substr(0, screen.stream().rfind("\033[2J")));
  // Box i sits at column i, row i in ColourIndex (i mod 7) + 1: red, magenta, green, cyan,
  // yellow, white, blue, red.
  const int colours[] = {31, 35, 32, 36, 33, 37, 34, 31};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_TRUE(replay.attributeAt(i, i).reverse) << "box " << i;
    EXPECT_EQ(replay.attributeAt(i, i).colour, colours[i - 1]) << "box " << i;
  }
  EXPECT_EQ(replay.attributeAt(49, 13).colour, 31);
  EXPECT_FALSE(replay.attributeAt(50, 13).reverse);
  EXPECT_EQ(replay.utf8At(10, 9, 38), "《クラス分けシミュレーションシステム》");
  EXPECT_EQ(replay.attributeAt(10, 9).colour, 33);
  EXPECT_EQ(replay.utf8At(10, 10, 38), " 私の『はるのにわ』Ver.2.06           ");
  EXPECT_EQ(replay.attributeAt(10, 10).colour, 32);
  EXPECT_EQ(replay.textAt(10, 11, 38).size(), 38u);
  EXPECT_EQ(replay.attributeAt(10, 11).colour, 33);
  EXPECT_EQ(replay.utf8At(10, 12, 38), "  リターン・キーを押して下さい。      ");
  EXPECT_TRUE(replay.attributeAt(10, 12).blink);
  EXPECT_EQ(replay.attributeAt(10, 12).colour, 35);
  // After the key the screen is cleared and the attributes reset.
  EXPECT_EQ(screen.rowText(9), "");
  EXPECT_EQ(screen.stream().substr(screen.stream().size() - 7), "\033[2J\033[m");
}

}  // namespace
