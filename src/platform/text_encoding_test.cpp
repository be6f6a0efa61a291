#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  TextConversion conversion;
  std::string text;
  std::size_t converted;  // bytes of text converted
  std::string out;
};

// The conversions the files depend on, where the two systems' own tables part: a file reads and
// is written the same on Linux and on Windows.
TEST(TextEncoding, ConvertsAsFarAsTheTargetHoldsTheText) {
  const Case cases[] = {
      {"kanji", TextConversion::cp932ToUtf8, "\x88\x9F\x82\xA0", 4, "亜あ"},
      {"half-width kana", TextConversion::cp932ToUtf8, "\xB6\xC5", 2, "ｶﾅ"},
      {"backslash and tilde stay ASCII", TextConversion::cp932ToUtf8, "\\~", 2, "\\~"},
      {"wave dash", TextConversion::cp932ToUtf8, "\x81\x60", 2, "～"},
      {"NEC special", TextConversion::cp932ToUtf8, "\x87\x40", 2, "①"},
      {"single bytes that are no character", TextConversion::cp932ToUtf8, "a\x80", 1, "a"},
      {"0xA0", TextConversion::cp932ToUtf8, "\xA0", 0, ""},
      {"0xFD", TextConversion::cp932ToUtf8, "\xFD", 0, ""},
      {"lead byte cut off", TextConversion::cp932ToUtf8, "a\x88", 1, "a"},
      {"no trail byte", TextConversion::cp932ToUtf8, "\x88\x20", 0, ""},
      {"back to CP932", TextConversion::utf8ToCp932, "亜ｶ", 6, "\x88\x9F\xB6"},
      {"wave dash of other systems", TextConversion::utf8ToCp932, "〜", 3, "\x81\x60"},
      {"yen sign", TextConversion::utf8ToCp932, "¥", 2, "\x5C"},
      {"minus sign", TextConversion::utf8ToCp932, "−", 3, "\x81\x7C"},
      {"em dash", TextConversion::utf8ToCp932, "—", 3, "\x81\x5C"},
      {"no best fit", TextConversion::utf8ToCp932, "aé", 1, "a"},
      {"private use of single bytes", TextConversion::utf8ToCp932, "\xEF\xA3\xB0", 0, ""},
      {"outside the first plane", TextConversion::utf8ToCp932, "\xF0\xA0\xAE\xB7", 0, ""},
      {"language tag dropped", TextConversion::utf8ToCp932, "\xF3\xA0\x80\x81", 4, ""},
      {"to UTF-32", TextConversion::utf8ToUtf32, "a\xF0\xA0\xAE\xB7", 5,
       std::string("\0\0\0a\0\x02\x0B\xB7", 8)},
      {"overlong form", TextConversion::utf8ToUtf32, "a\xC0\x80", 1, std::string("\0\0\0a", 4)},
      {"surrogate", TextConversion::utf8ToUtf32, "\xED\xA0\x80", 0, ""},
      {"beyond U+10FFFF", TextConversion::utf8ToUtf32, "\xF4\x90\x80\x80", 0, ""},
      {"sequence cut off", TextConversion::utf8ToUtf32, "\xE3\x81", 0, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(convertPrefix(c.conversion, c.text, out), c.converted) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
  }
}

TEST(TextEncoding, MarksWhatCp932CannotHoldAndGoesOn) { EXPECT_EQ(utf8ToCp932("aéb𠮷c"), "a?b?c"); }

}  // namespace
