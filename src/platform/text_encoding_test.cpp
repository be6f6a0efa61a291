/*
 * Checks the UTF-8 decoder, the faults noted during conversion to CP932, and convertText itself.
 * The first and last tests run through tables, one row for each input with its expected result.
 * The convertText table holds for both the iconv and the Windows implementation, so a change to
 * either must still satisfy every row. Literals such as 国語 are taken as UTF-8, so this source must
 * be compiled with that encoding for its strings.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextEncoding, ReadsOnlyWellFormedUtf8Characters) {
  const struct {
    std::string text;
    long codePoint;
    std::size_t length;
  } cases[] = {
      {"a", 'a', 1},
      {"\xC3\xA9x", 0xE9, 2},
      {"国語", 0x56FD, 3},
      {"𠮷", 0x20BB7, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"", -1, 0},
      {"\x80", -1, 0},              // a continuation byte alone
      {"\xE5\x9B", -1, 0},          // cut short
      {"\xE5\x9Bx", -1, 0},         // broken off
      {"\xC0\xAF", -1, 0},          // an overlong "/"
      {"\xE0\x80\xAF", -1, 0},      // the same in three bytes
      {"\xED\xA0\x80", -1, 0},      // a surrogate half
      {"\xF4\x90\x80\x80", -1, 0},  // past U+10FFFF
      {"\xFF", -1, 0},
  };
  for (const auto& c : cases) {
    // 99 is no row's length, so a decoder that fails without setting length to 0 is caught.
    std::size_t length = 99;
    EXPECT_EQ(utf8CodePoint(c.text, length), c.codePoint) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
  EXPECT_TRUE(isUtf8("国語 and 𠮷"));
  EXPECT_TRUE(isUtf8(""));
  EXPECT_FALSE(isUtf8("国語\xE5\x9B"));
  // The CP932 bytes of 国 begin with 0x8D, which in UTF-8 can only continue a character.
  EXPECT_FALSE(isUtf8(utf8ToCp932("国語")));
}

TEST(TextEncoding, NotesEveryCharacterItWritesAsAQuestionMark) {
  std::vector<Cp932Fault> faults;
  // In UTF-8 the characters start at 0 (a), 1 (𠮷, four bytes), 5 (b), 6 (0xFF with 0x80) and 8
  // (国), which gives the offsets expected below. The text before, between and after the faults
  // must come through.
  EXPECT_EQ(utf8ToCp932("a𠮷b\xFF\x80国", faults), "a?b?" + utf8ToCp932("国"));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].offset, 1u);
  EXPECT_EQ(faults[0].codePoint, 0x20BB7);
  // The byte that is not UTF-8 takes the continuation bytes after it along.
  EXPECT_EQ(faults[1].offset, 6u);
  EXPECT_EQ(faults[1].codePoint, -1);
  // With codePoint at -1, this byte is what tells the reader of a fault which input was wrong.
  EXPECT_EQ(faults[1].byte, 0xFF);
}

struct Case {
  const char* name;
  TextCode to;
  TextCode from;
  std::string text;
  std::size_t converted;  // bytes of text converted
  std::string out;
};

// The conversions the files depend on, where the two systems' own tables part: a file reads and
// is written the same on Linux and on Windows.
TEST(TextEncoding, ConvertsAsFarAsTheTargetHoldsTheText) {
  // A row whose converted is less than its text's size must stop there and still deliver what came
  // before, as "a\x80" delivers "a". The dropped language tag is a success with no output: four
  // bytes read, none written. The UTF-32 results give their length explicitly because they contain
  // zero bytes, which would otherwise end the string early; eight bytes are two characters.
  const Case cases[] = {
      {"kanji", TextCode::utf8, TextCode::cp932, "\x88\x9F\x82\xA0", 4, "亜あ"},
      {"half-width kana", TextCode::utf8, TextCode::cp932, "\xB6\xC5", 2, "ｶﾅ"},
      {"backslash and tilde stay ASCII", TextCode::utf8, TextCode::cp932, "\\~", 2, "\\~"},
      {"wave dash", TextCode::utf8, TextCode::cp932, "\x81\x60", 2, "～"},
      {"NEC special", TextCode::utf8, TextCode::cp932, "\x87\x40", 2, "①"},
      {"single bytes that are no character", TextCode::utf8, TextCode::cp932, "a\x80", 1, "a"},
      {"0xA0", TextCode::utf8, TextCode::cp932, "\xA0", 0, ""},
      {"0xFD", TextCode::utf8, TextCode::cp932, "\xFD", 0, ""},
      {"lead byte cut off", TextCode::utf8, TextCode::cp932, "a\x88", 1, "a"},
      {"no trail byte", TextCode::utf8, TextCode::cp932, "\x88\x20", 0, ""},
      {"back to CP932", TextCode::cp932, TextCode::utf8, "亜ｶ", 6, "\x88\x9F\xB6"},
      {"wave dash of other systems", TextCode::cp932, TextCode::utf8, "〜", 3, "\x81\x60"},
      {"yen sign", TextCode::cp932, TextCode::utf8, "¥", 2, "\x5C"},
      {"minus sign", TextCode::cp932, TextCode::utf8, "−", 3, "\x81\x7C"},
      {"em dash", TextCode::cp932, TextCode::utf8, "—", 3, "\x81\x5C"},
      {"no best fit", TextCode::cp932, TextCode::utf8, "aé", 1, "a"},
      {"private use of single bytes", TextCode::cp932, TextCode::utf8, "\xEF\xA3\xB0", 0, ""},
      {"outside the first plane", TextCode::cp932, TextCode::utf8, "\xF0\xA0\xAE\xB7", 0, ""},
      {"language tag dropped", TextCode::cp932, TextCode::utf8, "\xF3\xA0\x80\x81", 4, ""},
      {"to UTF-32", TextCode::utf32be, TextCode::utf8, "a\xF0\xA0\xAE\xB7", 5,
       std::string("\0\0\0a\0\x02\x0B\xB7", 8)},
      {"overlong form", TextCode::utf32be, TextCode::utf8, "a\xC0\x80", 1,
       std::string("\0\0\0a", 4)},
      {"surrogate", TextCode::utf32be, TextCode::utf8, "\xED\xA0\x80", 0, ""},
      {"beyond U+10FFFF", TextCode::utf32be, TextCode::utf8, "\xF4\x90\x80\x80", 0, ""},
      {"sequence cut off", TextCode::utf32be, TextCode::utf8, "\xE3\x81", 0, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    std::size_t failedAt = 99;
    // Success is expected exactly when the whole text was converted, so the rows need no separate
    // flag for it.
    EXPECT_EQ(convertText(c.to, c.from, c.text, out, failedAt), c.converted == c.text.size())
        << c.name;
    EXPECT_EQ(failedAt, c.converted) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
  }
}

}  // namespace
