// The text of a comma-separated file: UTF-8 (with or without a byte-order mark) or CP932,
// told apart by the bytes, and each cell brought to UTF-8 for reading and to CP932 for the
// data file. Every conversion goes through platform/text_encoding.
#pragma once

#include <string>
#include <string_view>

enum class CsvEncoding { automatic, utf8, cp932 };

// A byte-order mark, or valid UTF-8 that is not plain ASCII, is UTF-8; plain ASCII reads the
// same either way and counts as UTF-8; anything else is CP932.
CsvEncoding detectEncoding(std::string_view bytes);

// The bytes without the UTF-8 byte-order mark that spreadsheets put in front.
std::string_view withoutByteOrderMark(std::string_view bytes);

// The cell as UTF-8. False, with the fault in words, when a byte sequence is not text of the
// encoding.
bool cellToUtf8(std::string_view cell, CsvEncoding encoding, std::string& utf8, std::string& fault);

// The UTF-8 text as CP932. False, with the fault in words naming the first character CP932
// cannot hold and its code point ("「𠮷」(U+20BB7)").
bool utf8ToCp932Strictly(std::string_view utf8, std::string& cp932, std::string& fault);

// The text fit to stand in a one-line message on a terminal: control characters and bytes
// that are not UTF-8 shown as \xNN, cut after mostCharacters (a cell; a file name is whole).
std::string shownText(std::string_view utf8, std::size_t mostCharacters = 40);
inline std::string shownName(std::string_view fileName) {
  return shownText(fileName, fileName.size());
}
