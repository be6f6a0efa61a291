/*
 * Checks key input at three levels: bytes split into keys, keys queued by arrival time, and the
 * installed device reading a pipe whose write end plays the terminal. The first two take their
 * bytes and times as plain data, so nothing there waits. The pipe tests run in real time, and
 * their delays are chosen around the device's 50 ms wait for the rest of a sequence. The device is
 * one global object, and installing it sets only descriptor and encoding, so a test has to read or
 * discard all it typed, or the next one in the process receives it.
 */
#include "platform/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "platform/keyboard.h"

namespace {

TEST(TerminalKeys, TellsTheKeysApartInTheBytesATerminalSends) {
  struct Case {
    std::string input;
    bool complete;
    // Bytes the key takes, not the input's size: "\033[Bx" gives 3 and leaves the x for the next
    // call. 0 asks for more bytes.
    int length;
    int oldKey;
    int character;
    bool shiftJis = false;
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
      // A character beyond ASCII types its CP932 code, which is no letter: ｙ is 82 99.
      {"ｙ", false, 3, terminalKeyOther, 0x8299},
      {"ア", false, 3, terminalKeyOther, 0x8341},
      {"ｱ", false, 3, terminalKeyOther, 0xB1},
      {"〜", false, 3, terminalKeyOther, 0x8160},
      // CP932 has no é, and has ¥ only as the backslash byte: neither types anything.
      {"é", false, 2, terminalKeyOther, 0},
      {"¥", false, 2, terminalKeyOther, 0},
      {"😀", false, 4, terminalKeyOther, 0},
      {"\xE3\x82y", false, 2, terminalKeyOther, 0},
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
      // Typed in Shift-JIS: ペ is 83 79, and its 79 is no "y".
      {"\x83\x79", false, 2, terminalKeyOther, 0x8379, true},
      {"\x83\x79y", false, 2, terminalKeyOther, 0x8379, true},
      {"\x83", false, 0, terminalKeyOther, 0, true},
      {"\x83", true, 1, terminalKeyOther, 0, true},
      {"\x83\r", false, 1, terminalKeyOther, 0, true},
      {"\xE3\x82\xA2", false, 2, terminalKeyOther, 0xE382, true},
      {"\xB1", false, 1, terminalKeyOther, 0xB1, true},
      {"y", false, 1, terminalKeyOther, 'y', true},
      {"\033[A", false, 3, oldKeyUp, 0, true},
  };
  for (const Case& c : cases) {
    TerminalKey key = splitTerminalKey(c.input, c.complete, c.shiftJis);
    // Prints control bytes as escapes, so a failure message cannot send a live sequence to the
    // terminal it is read on.
    SCOPED_TRACE(testing::PrintToString(c.input));
    EXPECT_EQ(key.length, c.length);
    if (key.length == 0) continue;
    EXPECT_EQ(key.oldKey, c.oldKey);
    EXPECT_EQ(key.character, c.character);
  }
}

// Keys read at the given milliseconds, and what the program then takes from them.
std::string keysTaken(const std::vector<std::pair<int, std::string>>& arrivals) {
  TypedAheadKeys typed;
  // The clock's zero point will do, as the queue only compares differences between times.
  TypedAheadKeys::Clock::time_point start{};
  for (const auto& [milliseconds, bytes] : arrivals)
    typed.arrive(splitTerminalKey(bytes, true, false), bytes,
                 start + std::chrono::milliseconds(milliseconds));
  // One char for each key taken, so this suits only keys whose character fits a byte.
  std::string taken;
  while (!typed.empty()) taken += static_cast<char>(typed.take().character);
  return taken;
}

// A run of one key every interval milliseconds for count keys, from the time start.
std::vector<std::pair<int, std::string>> run(const std::string& key, int start, int count,
                                             int interval) {
  std::vector<std::pair<int, std::string>> arrivals;
  for (int i = 0; i < count; ++i) arrivals.emplace_back(start + i * interval, key);
  return arrivals;
}

// A run is held once it has lasted 500 ms at under 60 ms a key on average. At 33 ms apart the 17th
// x comes at 528 ms, below 16 × 60 = 960, and from there each repeat replaces those waiting. At
// 100 ms apart the 6th comes at 500 ms, above 5 × 60 = 300, so all 20 stay. Nine keys at 30 ms
// last only 240 ms.
TEST(TypedAheadKeys, KeepsWhatAPersonTypesAndOnlyOneRepeatOfAHeldKey) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> arrivals;
    std::string taken;
  } cases[] = {
      {"typed quickly, read at once", run("x", 0, 9, 30), std::string(9, 'x')},
      {"typed quickly, read together", run("x", 0, 9, 0), std::string(9, 'x')},
      {"a person drumming a key for two seconds", run("x", 0, 20, 100), std::string(20, 'x')},
      {"held for a second at 30 repeats a second", run("x", 0, 31, 33), "x"},
      {"held, then another key",
       [] {
         auto a = run("x", 0, 31, 33);
         a.emplace_back(1000, "y");
         return a;
       }(),
       "xy"},
      {"other keys between break the run",
       [] {
         std::vector<std::pair<int, std::string>> a;
         // Every change of key starts a new run of length 1, so 570 ms of fast typing never counts
         // as held.
         for (int i = 0; i < 20; ++i) a.emplace_back(i * 30, i % 2 ? "x" : "y");
         return a;
       }(),
       "yxyxyxyxyxyxyxyxyxyx"},
  };
  for (const Case& c : cases) EXPECT_EQ(keysTaken(c.arrivals), c.taken) << c.what;
}

class TerminalKeyboard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(ends_), 0);
    installTerminalKeyboard(ends_[0], false);
  }
  void TearDown() override {
    // The global device still holds the descriptor, so it is detached before that is closed.
    setKeyboardDevice(nullptr);
    close(ends_[0]);
    if (ends_[1] >= 0) close(ends_[1]);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void typeLater(int milliseconds, const std::string& bytes) {
    // Sleeps on the calling thread, so successive delays add up.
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

TEST_F(TerminalKeyboard, KeysTypedAheadAreReadInTheOrderTheyCame) {
  type("\033[A \033[6~y");
  EXPECT_EQ(readKey(), keyUp);
  EXPECT_EQ(readKey(), keySpace);
  EXPECT_EQ(readKey(), keyRollDown);
  EXPECT_EQ(readCharacter(), 'y');
}

// The B comes after 20 ms, inside the 50 ms wait, and completes the arrow key that is thrown away.
// The n follows at about 170 ms, when the discard is over, so it must survive.
TEST_F(TerminalKeyboard, DiscardingForgetsWhatWasTypedAheadAndTheRestOfAHalfArrivedSequence) {
  type("y\033[A\033[");
  std::thread later([&] {
    typeLater(20, "B");
    typeLater(150, "n");
  });
  discardTypedAhead();
  EXPECT_EQ(readCharacter(), 'n');
  // The thread writes to the fixture's pipe, so it has to finish before TearDown closes it.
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
  // Keeps TearDown from closing the same descriptor number twice.
  ends_[1] = -1;
  // The exit happens in a child process, so the test run itself goes on.
  EXPECT_EXIT(readKey(), testing::ExitedWithCode(1), "");
}

}  // namespace
