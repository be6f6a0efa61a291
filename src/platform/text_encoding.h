// Conversions between the program's CP932 text and the UTF-8 of source files and terminals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// CP932 bytes of a UTF-8 text; a character CP932 cannot hold becomes "?".
std::string utf8ToCp932(std::string_view utf8);

// The conversions the program and the importer make; UTF-32 is big-endian, four bytes a
// character.
enum class TextConversion { cp932ToUtf8, utf8ToCp932, utf8ToUtf32 };

// Converts text up to the first sequence the target cannot hold or the source does not hold
// whole (or the end), appending the result to out; returns how many bytes of text were
// converted.
std::size_t convertPrefix(TextConversion conversion, std::string_view text, std::string& out);

// True when a locale's codeset (nl_langinfo(CODESET)) is Shift-JIS under one of its names.
bool isShiftJisCodeset(const char* codeset);

// True when byte b starts a double-byte CP932 character.
inline bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length of the longest prefix of text, at most limit bytes, that ends on a character
// boundary: a lead byte whose second byte would fall beyond the limit is left out.
std::size_t cp932CutLength(std::string_view text, std::size_t limit);
