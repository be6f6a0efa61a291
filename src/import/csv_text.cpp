/*
 * Tells UTF-8 from CP932, converts cells between them, and words the fault when a text does not
 * convert. The two converting functions pass ASCII through unchanged and leave the rest to
 * convertText; on failure its failedAt is the offset from which the message picks the byte or
 * character to name. Text quoted in a message goes through shownText, which turns control
 * characters and malformed bytes into \xNN.
 */
#include "import/csv_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/text_encoding.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence that starts with lead, 0 when lead cannot start one.
std::size_t sequenceLength(unsigned char lead) {
  // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only begin overlong forms, and
  // leads above 0xF4 would pass U+10FFFF; all of these fall through to 0.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of the well-formed UTF-8 character at the front of text, -1 when there is
// none.
long codePointAt(std::string_view text) {
  if (text.empty()) return -1;
  if (static_cast<unsigned char>(text[0]) < 0x80) return static_cast<unsigned char>(text[0]);
  std::size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
  if (length == 0 || length > text.size()) return -1;
  std::string utf32;
  std::size_t failedAt;
  // Converting just this one character checks its continuation bytes and yields the code point in
  // the same step.
  if (!convertText(TextCode::utf32be, TextCode::utf8, text.substr(0, length), utf32, failedAt) ||
      utf32.size() != 4)
    return -1;
  long code = 0;
  // Big-endian bytes, the highest first: 00 02 0B B7 becomes 0x20BB7. The loop variable is
  // unsigned so that bytes from 0x80 up do not count as negative.
  for (unsigned char b : utf32) code = code * 256 + b;
  return code;
}

std::string hexByte(unsigned char b) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", b);
  return text;
}

}  // namespace

CsvEncoding detectEncoding(std::string_view bytes) {
  if (bytes.starts_with(byteOrderMark) || isAscii(bytes) || isUtf8(bytes)) return CsvEncoding::utf8;
  return CsvEncoding::cp932;
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
  return bytes;
}

bool cellToUtf8(std::string_view cell, CsvEncoding encoding, std::string& utf8,
                std::string& fault) {
  if (isAscii(cell)) {
    utf8 = cell;
    return true;
  }
  std::size_t failedAt;
  // Only cp932 takes this branch; automatic would be read as UTF-8.
  if (encoding == CsvEncoding::cp932) {
    if (convertText(TextCode::utf8, TextCode::cp932, cell, utf8, failedAt)) return true;
    fault = "CP932 の文字として読めないバイト " + hexByte(cell[failedAt]) +
            " があります（UTF-8 のファイルなら --encoding utf-8 を付けて下さい）。";
    return false;
  }
  // The UTF-32 result is thrown away: the conversion serves to validate the cell and to find the
  // failing byte.
  std::string utf32;
  if (convertText(TextCode::utf32be, TextCode::utf8, cell, utf32, failedAt)) {
    utf8 = cell;
    return true;
  }
  fault = "UTF-8 の文字として読めないバイト " + hexByte(cell[failedAt]) +
          " があります（CP932 のファイルなら --encoding cp932 を付けて下さい）。";
  return false;
}

bool utf8ToCp932Strictly(std::string_view utf8, std::string& cp932, std::string& fault) {
  if (isAscii(utf8)) {
    cp932 = utf8;
    return true;
  }
  std::size_t failedAt;
  if (convertText(TextCode::cp932, TextCode::utf8, utf8, cp932, failedAt)) return true;
  std::string_view rest = utf8.substr(failedAt);
  long code = codePointAt(rest);
  // Here the input itself is malformed UTF-8, so there is no character to name, only a byte.
  if (code < 0) {
    fault = "UTF-8 の文字として読めないバイト " + hexByte(static_cast<unsigned char>(rest[0])) +
            " があります。";
    return false;
  }
  char codeText[24];
  std::snprintf(codeText, sizeof codeText, "U+%04lX", code);
  std::string character(rest.substr(0, sequenceLength(static_cast<unsigned char>(rest[0]))));
  fault =
      "「" + shownText(character) + "」(" + codeText + ") は Shift-JIS (CP932) にない文字です。";
  return false;
}

std::string shownText(std::string_view utf8, std::size_t mostCharacters) {
  std::string shown;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Tested only while text is left, so exactly mostCharacters characters get no ellipsis.
    if (characters == mostCharacters) return shown + "…";
    auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = sequenceLength(lead);
    long code = codePointAt(utf8.substr(i));
    // U+0080 to U+009F are control characters too, though UTF-8 writes them in two bytes.
    bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
    if (code < 0 || control) {
      // Only one byte is passed, and the next is judged by itself: C2 9B comes out as \xC2\x9B and
      // counts as two characters.
      shown += hexByte(lead);
      i += 1;
    } else {
      shown.append(utf8.substr(i, length));
      i += length;
    }
    ++characters;
  }
  return shown;
}
