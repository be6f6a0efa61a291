/*
 * Checks the guess of the encoding, the removal of the byte-order mark, both directions of
 * conversion with the exact wording of their faults, and the form in which text is shown in
 * messages. CP932 input is mostly made with utf8ToCp932, because the literals here are UTF-8.
 */
#include "import/csv_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"

namespace {

TEST(CsvText, TellsTheEncodingByTheBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    CsvEncoding encoding;
  } const cases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF組,番\r\n", CsvEncoding::utf8},
      {"UTF-8 without one", "組,番\n1,1\n", CsvEncoding::utf8},
      {"plain ASCII", "class,number\n", CsvEncoding::utf8},
      {"CP932", utf8ToCp932("組,番,氏名\n1,1,山田\n"), CsvEncoding::cp932},
      // Half-width katakana are single CP932 bytes that never form UTF-8.
      {"CP932 half-width katakana", utf8ToCp932("ｶﾅ\n"), CsvEncoding::cp932},
  };
  for (const Case& c : cases) EXPECT_EQ(detectEncoding(c.bytes), c.encoding) << c.what;
}

TEST(CsvText, OnlyUtf8LosesItsByteOrderMark) {
  // The literal is split because a hex escape takes in every hex digit that follows: the a would
  // otherwise become part of \xBF.
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF"
                                 "a,b"),
            "a,b");
  EXPECT_EQ(withoutByteOrderMark("a,b"), "a,b");
}

TEST(CsvText, CellsComeToUtf8OrNameTheByteThatIsNoText) {
  std::string utf8, fault;
  ASSERT_TRUE(cellToUtf8(utf8ToCp932("山田　太郎"), CsvEncoding::cp932, utf8, fault));
  EXPECT_EQ(utf8, "山田　太郎");
  // 0x82 begins a two-byte CP932 character, and nothing follows it.
  EXPECT_FALSE(cellToUtf8("\x82", CsvEncoding::cp932, utf8, fault));
  EXPECT_EQ(fault,
            "CP932 の文字として読めないバイト \\x82 があります（UTF-8 のファイルなら --encoding "
            "utf-8 を付けて下さい）。");
  // The fault names the third byte, not the start of the cell; 0xFF occurs nowhere in UTF-8.
  EXPECT_FALSE(cellToUtf8("ab\xFF", CsvEncoding::utf8, utf8, fault));
  EXPECT_EQ(fault,
            "UTF-8 の文字として読めないバイト \\xFF があります（CP932 のファイルなら --encoding "
            "cp932 を付けて下さい）。");
}

TEST(CsvText, ACharacterCp932CannotHoldIsNamedWithItsCodePoint) {
  struct Case {
    std::string text;
    std::string fault;
  } const cases[] = {
      {"𠮷田", "「𠮷」(U+20BB7) は Shift-JIS (CP932) にない文字です。"},
      {"たろう😀", "「😀」(U+1F600) は Shift-JIS (CP932) にない文字です。"},
      {"한", "「한」(U+D55C) は Shift-JIS (CP932) にない文字です。"},
  };
  // Only the first character that fails is named: たろう converts and is left out of the message
  // about the emoji.
  for (const Case& c : cases) {
    std::string cp932, fault;
    EXPECT_FALSE(utf8ToCp932Strictly(c.text, cp932, fault)) << c.text;
    EXPECT_EQ(fault, c.fault);
  }
  std::string cp932, fault;
  // 髙 and ① belong to CP932's extensions beyond JIS X 0208, so a plain Shift-JIS conversion would
  // refuse them.
  ASSERT_TRUE(utf8ToCp932Strictly("髙橋　①～", cp932, fault));
  EXPECT_EQ(cp932, "\xFB\xFC\x8B\xB4\x81\x40\x87\x40\x81\x60");
}

// A cell is shown inside a message on the teacher's terminal: it must not be able to move the
// cursor or change colours there.
TEST(CsvText, ShownTextCannotReachTheTerminalAsControls) {
  // Only the escape byte is replaced; without it "[2J" is ordinary text.
  EXPECT_EQ(shownText("a\033[2Jb\tc"), "a\\x1B[2Jb\\x09c");
  // C2 9B is U+009B, the single-character form of ESC [.
  EXPECT_EQ(shownText("ok\xC2\x9B"
                      "x\xFF"),
            "ok\\xC2\\x9Bx\\xFF");
  // Of 45 characters 40 are kept, and the ellipsis comes on top of them.
  EXPECT_EQ(shownText(std::string(45, 'x')), std::string(40, 'x') + "…");
}

}  // namespace
