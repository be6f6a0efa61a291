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
    std::size_t length = 99;
    EXPECT_EQ(utf8CodePoint(c.text, length), c.codePoint) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
  EXPECT_TRUE(isUtf8("国語 and 𠮷"));
  EXPECT_TRUE(isUtf8(""));
  EXPECT_FALSE(isUtf8("国語\xE5\x9B"));
  EXPECT_FALSE(isUtf8(utf8ToCp932("国語")));
}

TEST(TextEncoding, NotesEveryCharacterItWritesAsAQuestionMark) {
  std::vector<Cp932Fault> faults;
  EXPECT_EQ(utf8ToCp932("a𠮷b\xFF\x80国", faults), "a?b?" + utf8ToCp932("国"));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].offset, 1u);
  EXPECT_EQ(faults[0].codePoint, 0x20BB7);
  // The byte that is not UTF-8 takes the continuation bytes after it along.
  EXPECT_EQ(faults[1].offset, 6u);
  EXPECT_EQ(faults[1].codePoint, -1);
  EXPECT_EQ(faults[1].byte, 0xFF);
}

}  // namespace
