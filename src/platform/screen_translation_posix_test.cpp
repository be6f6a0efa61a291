#include "platform/screen_translation.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "support/virtual_screen.h"

namespace {

std::string translate(const std::string& stream, const TerminalTraits& traits = {}) {
  ConsoleState state;
  std::string out;
  translateConsoleStream(stream, state, traits, out);
  return out;
}

std::string sj(const char* utf8) { return utf8ToCp932(utf8); }

TEST(ScreenTranslation, WritesTheTerminalsOwnSequences) {
  struct Case {
    std::string stream;
    std::string terminal;
  } cases[] = {
      {"\033[2J", "\033[H\033[2J"},
      {"\033[12;5H", "\033[12;5H"},
      {"\033[>5h\033[>5l", "\033[?25l\033[?25h"},
      {"\033[>1h\033[>1l", ""},
      {"\033[2K", "\033[2K"},
      // Each setter replaces the whole attribute, so the terminal gets a reset first.
      {"\033[m\033[7;33m\033[5;7;35m\033[31m", "\033[0m\033[0;7;33m\033[0;5;7;35m\033[0;31m"},
      // Reverse white is a white block on any terminal, light or dark.
      {"\033[7;37m \033[m", "\033[0;7;37m \033[0m"},
      // What a mark means without colour changes nothing in colour.
      {"\033[7;32;136m\033[33;136m", "\033[0;7;32m\033[0;33m"},
      {"a\nb", "a\r\nb"},
      {sj("ｱｲ《組》"), "ｱｲ《組》"},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.stream), c.terminal);
}

// Under NO_COLOR no colour goes out, and what the colours marked stays visible: the highlight,
// the selected items and the pointers in reverse and bold, moved students in reverse, warnings
// and counts in bold, everything else plain.
TEST(ScreenTranslation, WithoutColourMarksWhatColourAloneMarked) {
  TerminalTraits noColour;
  noColour.noColour = true;
  struct Case {
    std::string stream;
    std::string terminal;
  } cases[] = {
      {"\033[7;35m", "\033[0;7;1m"},                   // the menu's highlight, a selected label
      {"\033[33m=>", "\033[0;7;1m=>"},                 // a pointer, a marker
      {"\033[5;7;35m", "\033[0;5;7;1m"},               // a key hint still blinks
      {"\033[7;36m 4", "\033[0;7m 4"},                 // a moved student's class
      {"\033[31m46", "\033[0;1m46"},                   // a class over the limit
      {"\033[35m 3", "\033[0;1m 3"},                   // a count
      {"\033[7;32m", "\033[0m"},                       // the other items
      {"\033[7;31m \033[7;34m ", "\033[0m \033[0m "},  // a box and its shadow
      {"\033[32m\033[36m\033[m", "\033[0m\033[0m\033[0m"},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.stream, noColour), c.terminal) << c.stream;
  // A class number just stepped, in a list's highlight colour, looks as the page draws the
  // number again: reverse for a moved student, plain for one back in its class.
  EXPECT_EQ(translate("\033[7;32;136m 2", noColour), translate("\033[7;36m 2", noColour));
  EXPECT_EQ(translate("\033[7;33;136m 2", noColour), translate("\033[7;36m 2", noColour));
  EXPECT_EQ(translate("\033[33;136m 1", noColour), translate("\033[36m 1", noColour));
}

TEST(ScreenTranslation, KeepsTheOldGeometryOfAmbiguousCharacters) {
  std::string stream = sj("↑↓♂○=>組");
  EXPECT_EQ(translate(stream), "↑ ↓ ♂ ○ =>組");
  EXPECT_EQ(translate(stream, {false, true}), "↑↓♂○=>組");
  EXPECT_EQ(translate(stream, {true, false}), stream);
}

TEST(ScreenTranslation, ShowsBytesThatAreNoCharacterAsReplacementOfTheirWidth) {
  std::string name = sj("山田");
  // A name cut inside its last character, then a blank; and a pair CP932 leaves unassigned.
  EXPECT_EQ(translate(name.substr(0, 3) + " |"), "山? |");
  EXPECT_EQ(translate(std::string("\x85\x40|")), "??|");
  EXPECT_EQ(translate(name.substr(0, 3) + " |", {true, false}), "\x8E\x52? |");
}

TEST(ScreenTranslation, LetsNoControlByteFromTheTextThrough) {
  std::string text = "A\x07\b\t\r\x7f\x1b]0;x\x07\x1b[?1049h\x1b[1;31;44mB";
  text += '\0';
  text += "C\x1b[";
  // Known parameters of a setter apply, the others are dropped with every unknown sequence.
  EXPECT_EQ(translate(text), "A]0;x\033[0;31mBC");
}

TEST(ScreenTranslation, BreaksLinesItselfAtTheOldRightEdge) {
  // A double-byte character in the last column starts the next row, whatever the
  // terminal's width.
  EXPECT_EQ(translate("\033[1;80H" + sj("組")), "\033[1;80H\r\n組");
  EXPECT_EQ(translate("\033[1;80Hab"), "\033[1;80Ha\r\nb");
}

TEST(ScreenTranslation, WritesEachFlushInOneCall) {
  // A packet socket keeps the bounds of every write.
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  installScreenTranslation(ends[1], TerminalTraits{});
  screenWrite("\033[2J");
  screenWrite(sj("《組》").c_str());
  screenWrite("\033[>5h");
  screenFlush();
  screenWrite("x");
  screenFlush();
  setScreenSink(nullptr);
  close(ends[1]);
  std::vector<std::string> writes;
  char buffer[256];
  ssize_t n;
  while ((n = read(ends[0], buffer, sizeof buffer)) > 0) writes.emplace_back(buffer, n);
  close(ends[0]);
  EXPECT_EQ(writes, (std::vector<std::string>{"\033[H\033[2J《組》\033[?25l", "x"}));
}

// On a Shift-JIS terminal the translation writes the old stream itself, so the test screen
// can read a repaint back: it has to show every cell as the flushes left it, the attributes
// included, and put the cursor and the attribute back where they were.
TEST(ScreenTranslation, ARepaintDrawsTheScreenAsTheFlushesLeftIt) {
  std::string cut = sj("山");
  const std::string stream = "\033[2J\033[m\033[>5l" + ("\033[3;5H\033[7;33m" + sj("《組》")) +
                             "\033[m abc" + ("\033[5;1H" + sj("組組")) + "\033[5;2Hx" + sj("ｱｲ↑") +
                             ("\033[6;1H" + cut.substr(0, 1)) + " |" + "\033[24;14H\033[5;7;35m" +
                             sj(" 選択 ") + "\033[m\033[25;79Hxyz" +
                             "\033[10;20H\033[7;32m\033[>5h";
  VirtualScreen drawn;
  drawn.consume(stream);

  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  installScreenTranslation(ends[1], TerminalTraits{true, false});
  screenWrite(stream.data(), stream.size());
  screenFlush();
  repaintTranslatedScreen();
  setScreenSink(nullptr);
  close(ends[1]);
  std::string repaint;
  std::vector<char> buffer(1 << 16);
  ssize_t n;
  while ((n = read(ends[0], buffer.data(), buffer.size())) > 0) repaint.assign(buffer.data(), n);
  close(ends[0]);

  VirtualScreen repainted;
  repainted.consume("\033[>5h" + repaint);
  for (int row = 1; row <= consoleRows; ++row) {
    EXPECT_EQ(repainted.rowText(row), drawn.rowText(row)) << row;
    for (int column = 1; column <= consoleColumns; ++column)
      EXPECT_EQ(repainted.attributeAt(column, row), drawn.attributeAt(column, row))
          << column << ", " << row;
  }
  EXPECT_EQ(repainted.cursorColumn(), 20);
  EXPECT_EQ(repainted.cursorRow(), 10);
  EXPECT_TRUE(repaint.ends_with("\033[0;7;32m\033[10;20H\033[?25l"));
}

}  // namespace
