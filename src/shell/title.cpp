#include "shell/title.h"

#include <cstdint>
#include <string_view>

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::size_t lineWidth = 38;

void drawBoxesAndName() {
  clearScreen();
  // Eight boxes fanned from top left to bottom right, red, magenta, ... blue, red.
  for (int i = 1; i <= 8; ++i) fillBox(i, i, 42, 6, (i % 7) + 1);
  setReverse(colourYellow);
  moveCursor(10, 9);
  screenWrite("《クラス分けシミュレーションシステム》\n"_sj);
}

// One line of the box: a blank, the text cut at a character to fit, blanks to its width.
void writeBoxLine(int row, std::string_view text) {
  std::string line = " ";
  line.append(text.substr(0, cp932CutLength(text, lineWidth - 1)));
  line.resize(lineWidth, ' ');
  moveCursor(10, static_cast<std::int16_t>(row));
  screenWrite((line + "\n").c_str());
}

}  // namespace

void showRefusal(const std::string& headline, const std::string& first, const std::string& second) {
  drawBoxesAndName();
  setReverse(colourRed);
  writeBoxLine(10, headline);
  setReverse(colourYellow);
  writeBoxLine(11, first);
  writeBoxLine(12, second);
  setBlinkReverseMagenta();
  moveCursor(10, 13);
  screenWrite("  リターン・キーを押して下さい。      \n"_sj);
  readCharacter();
  clearScreen();
  resetAttributes();
}

void showTitle() {
  drawBoxesAndName();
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
