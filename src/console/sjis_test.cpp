#include "console/sjis.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"

namespace {

TEST(Sjis, LiteralIsConvertedOnceToCp932) {
  const char* first = nullptr;
  for (int i = 0; i < 2; ++i) {
    const char* text = "《全体集計》"_sj;
    if (first == nullptr) first = text;
    EXPECT_EQ(text, first);
  }
  EXPECT_EQ(std::string(first), "\x81\x73\x91\x53\x91\xcc\x8f\x57\x8c\x76\x81\x74");
}

TEST(Sjis, Cp932FormsOfTheProgramsSymbols) {
  // The full-width minus, backslash and tilde take their CP932 forms.
  EXPECT_EQ(std::string("－＼～"_sj), "\x81\x7c\x81\x5f\x81\x60");
  EXPECT_EQ(std::string("ｵﾌﾟｼｮﾝ"_sj), "\xb5\xcc\xdf\xbc\xae\xdd");
}

TEST(Sjis, CutsStopAtACharacterBoundary) {
  const std::string name = utf8ToCp932("ab山田太郎");
  EXPECT_EQ(cp932CutLength(name, 5), 4u);  // the lead byte of 田 would be left alone
  EXPECT_EQ(cp932CutLength(name, 6), 6u);
  EXPECT_EQ(cp932CutLength(name, 40), name.size());
  EXPECT_EQ(cp932CutLength(utf8ToCp932("ｱｲｳｴｵ"), 4), 4u);  // half-width kana are single bytes
}

}  // namespace
