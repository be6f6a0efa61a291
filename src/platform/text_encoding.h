// Conversions between the program's CP932 text and the UTF-8 of source files and terminals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// CP932 bytes of a UTF-8 text; a character CP932 cannot hold becomes "?".
std::string utf8ToCp932(std::string_view utf8);

enum class TextCode { cp932, utf8, utf32be };

// Converts the whole text into out. False at the first sequence that is not text of the source
// or that the target cannot hold: then out holds what came before it and failedAt is its
// offset in text.
bool convertText(TextCode to, TextCode from, std::string_view text, std::string& out,
                 std::size_t& failedAt);

// True when every byte is below 0x80: such text reads the same as UTF-8 and as CP932.
bool isAscii(std::string_view bytes);
// True when the bytes are well-formed UTF-8 throughout.
bool isValidUtf8(std::string_view bytes);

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
