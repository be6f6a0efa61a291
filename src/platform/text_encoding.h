// Conversions between the program's CP932 text and the UTF-8 of source files and terminals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// CP932 bytes of a UTF-8 text; a character CP932 cannot hold becomes "?".
std::string utf8ToCp932(std::string_view utf8);
// UTF-8 of a CP932 text; a byte that is no CP932 character becomes "?".
std::string cp932ToUtf8(std::string_view cp932);

// Where a conversion to CP932 wrote "?": at offset of the UTF-8 text, a character CP932 cannot
// hold (its code point) or a byte that starts no UTF-8 character (codePoint -1).
struct Cp932Fault {
  std::size_t offset;
  long codePoint;
  unsigned char byte;
};
// The same conversion, noting each "?" it wrote in faults.
std::string utf8ToCp932(std::string_view utf8, std::vector<Cp932Fault>& faults);

// The code point of the well-formed UTF-8 character at the front of text (no overlong form,
// no surrogate, at most U+10FFFF) and its length in bytes; -1 and 0 when there is none.
long utf8CodePoint(std::string_view text, std::size_t& length);
// True when the text is well-formed UTF-8 from end to end.
bool isUtf8(std::string_view text);

enum class TextCode { cp932, utf8, utf32be };

// Converts the whole text into out. False at the first sequence that is not text of the source
// or that the target cannot hold: then out holds what came before it and failedAt is its
// offset in text.
bool convertText(TextCode to, TextCode from, std::string_view text, std::string& out,
                 std::size_t& failedAt);

// True when every byte is below 0x80: such text reads the same as UTF-8 and as CP932.
bool isAscii(std::string_view bytes);

// A text file written outside the program, as CP932: a UTF-8 byte-order mark is dropped, valid
// UTF-8 that is not plain ASCII is converted (a character CP932 cannot hold becomes "?"), and
// anything else is CP932 already.
std::string outsideTextToCp932(std::string_view bytes);

// True when a locale's codeset (nl_langinfo(CODESET)) is Shift-JIS under one of its names.
bool isShiftJisCodeset(const char* codeset);
// Takes the character type of the user's locale (LC_CTYPE from the environment) and tells
// whether its codeset is Shift-JIS.
bool userLocaleIsShiftJis();

// True when byte b starts a double-byte CP932 character.
inline bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length of the longest prefix of text, at most limit bytes, that ends on a character
// boundary: a lead byte whose second byte would fall beyond the limit is left out.
std::size_t cp932CutLength(std::string_view text, std::size_t limit);

// The UTF-16 text (without its byte-order mark) as UTF-8. False when it is not UTF-16: an odd
// number of bytes, or half of a surrogate pair alone.
bool utf16ToUtf8(std::string_view utf16, bool bigEndian, std::string& utf8);

// The character as UTF-8, appended.
void appendUtf8(char32_t code, std::string& utf8);
