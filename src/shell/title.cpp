#include "shell/title.h"

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"

void showTitle() {
  clearScreen();
  // Eight boxes fanned from top left to bottom right, red, magenta, ... blue, red.
  for (int i = 1; i <= 8; ++i) fillBox(i, i, 42, 6, (i % 7) + 1);
  setReverse(colourYellow);
  moveCursor(10, 9);
  screenWrite("《クラス分けシミュレーションシステム》\n"_sj);
  setReverse(colourGreen);
  moveCursor(10, 10);
  screenWrite(" 私の『はるのにわ』Ver.2.06           \n"_sj);
  setReverse(colourYellow);
  moveCursor(10, 11);
  screenWrite("  新しい組を、春の庭のように。        \n"_sj);
  setBlinkReverseMagenta();
  moveCursor(10, 12);
  screenWrite("  リターン・キーを押して下さい。      \n"_sj);
  readCharacter();
  clearScreen();
  resetAttributes();
}
