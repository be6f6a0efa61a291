#include "platform/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "console/keys.h"
#include "platform/keyboard.h"

namespace {

TEST(TerminalKeys, TellsTheKeysApartInTheBytesATerminalSends) {
  struct Case {
    std::string input;
    bool complete;
    int length;
    int oldKey;
    int character;
  } cases[] = {
      {"\033[A", false, 3, oldKeyUp, 0},
      {"\033[Bx", false, 3, oldKeyDown, 0},
      {"\033OC", false, 3, oldKeyRight, 0},
      {"\033[1;2D", false, 6, oldKeyLeft, 0},
      {"\033[5~", false, 4, oldKeyRollUp, 0},
      {"\033[6;5~", false, 6, oldKeyRollDown, 0},
      {"\033[15~", false, 5, terminalKeyOther, 0},
      {"\033[2;7A", false, 6, terminalKeyOther, 0},
      {"\r", false, 1, oldKeyReturn, '\r'},
      {"\n", false, 1, oldKeyReturn, '\r'},
      {" ", false, 1, oldKeySpace, ' '},
      {"y", false, 1, terminalKeyOther, 'y'},
      {"\x03", false, 1, terminalKeyOther, 3},
      {"ｙ", false, 3, terminalKeyOther, 0},
      {"\033[12;40R", false, 8, terminalKeyNone, 0},
      // Cut short: wait while more may come, else decide with what is there.
      {"\033", false, 0, terminalKeyOther, 0},
      {"\033", true, 1, oldKeyEsc, 27},
      {"\033[", false, 0, terminalKeyOther, 0},
      {"\033[5", true, 3, terminalKeyOther, 0},
      {"\033O", true, 2, terminalKeyOther, 0},
      {"\xE3\x82", false, 0, terminalKeyOther, 0},
      {"\xE3\x82", true, 2, terminalKeyOther, 0},
      {"\033y", false, 1, oldKeyEsc, 27},
      {"\033[1\r", false, 1, oldKeyEsc, 27},
  };
  for (const Case& c : cases) {
    TerminalKey key = splitTerminalKey(c.input, c.complete);
    SCOPED_TRACE(testing::PrintToString(c.input));
    EXPECT_EQ(key.length, c.length);
    if (key.length == 0) continue;
    EXPECT_EQ(key.oldKey, c.oldKey);
    EXPECT_EQ(key.character, c.character);
  }
}

class TerminalKeyboard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(ends_), 0);
    installTerminalKeyboard(ends_[0]);
  }
  void TearDown() override {
    setKeyboardDevice(nullptr);
    close(ends_[0]);
    if (ends_[1] >= 0) close(ends_[1]);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void typeLater(int milliseconds, const std::string& bytes) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    type(bytes);
  }
  int ends_[2] = {-1, -1};
};

TEST_F(TerminalKeyboard, EachReadTakesOneWholeKey) {
  type("\033[B\033[6~y\033[A");
  EXPECT_EQ(readCharacter(), 0);
  EXPECT_EQ(readCharacter(), 0);
  EXPECT_EQ(readCharacter(), 'y');
  EXPECT_EQ(readCharacter(), 0);
}

TEST_F(TerminalKeyboard, ReadKeyForgetsWhatWasTypedAhead) {
  type("\033[A\033[A\033[A");
  std::thread later([&] { typeLater(20, "\033[6~"); });
  EXPECT_EQ(readKey(), keyRollDown);
  later.join();
}

TEST_F(TerminalKeyboard, ForgettingTakesTheRestOfAHalfArrivedSequence) {
  type("x\033[");
  std::thread later([&] {
    typeLater(20, "A");
    typeLater(150, "\r");
  });
  EXPECT_EQ(readKey(), keyReturn);
  later.join();
}

TEST_F(TerminalKeyboard, AnEscapeWithNothingAfterItIsTheEscKey) {
  type("\033");
  EXPECT_EQ(readCharacter(), 27);
  std::thread later([&] { typeLater(20, "\033"); });
  EXPECT_EQ(readKey(), keyEsc);
  later.join();
}

TEST_F(TerminalKeyboard, ALatePositionReportIsNoKey) {
  type("\033[3;7R ");
  EXPECT_EQ(readCharacter(), ' ');
}

TEST_F(TerminalKeyboard, TheEndOfInputEndsTheProgram) {
  close(ends_[1]);
  ends_[1] = -1;
  EXPECT_EXIT(readKey(), testing::ExitedWithCode(1), "");
}

}  // namespace
