// Conversions between the program's CP932 text and the UTF-8 of source files and terminals.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

// CP932 bytes of a UTF-8 text; a character CP932 cannot hold becomes "?".
std::string utf8ToCp932(std::string_view utf8);

// Converts text with an open iconv descriptor up to the first sequence the target cannot hold
// (or the end), appending the result to out; returns how many bytes of text were converted.
std::size_t convertPrefix(iconv_t cd, std::string_view text, std::string& out);

// True when a locale's codeset (nl_langinfo(CODESET)) is Shift-JIS under one of its names.
bool isShiftJisCodeset(const char* codeset);

// True when the user's locale (LC_CTYPE from the environment) writes Shift-JIS; the locale
// is taken for LC_CTYPE only.
bool localeIsShiftJis();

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
