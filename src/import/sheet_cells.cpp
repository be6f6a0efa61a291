#include "import/sheet_cells.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/text_encoding.h"

namespace {

constexpr std::string_view fullWidthBlank = "\u3000";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithBlank(std::string_view text) {
  return text.starts_with(' ') || text.starts_with('\t') || text.starts_with(fullWidthBlank);
}

bool endsWithBlank(std::string_view text) {
  return text.ends_with(' ') || text.ends_with('\t') || text.ends_with(fullWidthBlank);
}

// Half-width katakana U+FF61 to U+FF9F, in order, as their full-width forms.
constexpr std::u32string_view fullWidthKana =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    U"マミムメモヤユヨラリルレロワン゛゜";
constexpr std::u32string_view voicedBases = U"カキクケコサシスセソタチツテトハヒフヘホウ";
constexpr std::u32string_view voicedForms = U"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
constexpr std::u32string_view halfVoicedBases = U"ハヒフヘホ";
constexpr std::u32string_view halfVoicedForms = U"パピプペポ";

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The code point of the UTF-8 sequence at the front of text (which is well formed) and its
// length.
char32_t frontCodePoint(std::string_view text, std::size_t& length) {
  auto lead = static_cast<unsigned char>(text[0]);
  length = std::min(utf8Length(lead), text.size());
  if (length == 1) return lead;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = code << 6 | (text[i] & 0x3F);
  return code;
}

// The kana with a voiced (or half-voiced) mark joined to it, or 0 when they do not join.
char32_t joinedKana(char32_t kana, char32_t mark) {
  std::u32string_view bases = mark == U'゛' ? voicedBases : halfVoicedBases;
  std::u32string_view forms = mark == U'゛' ? voicedForms : halfVoicedForms;
  std::size_t at = bases.find(kana);
  return at == std::u32string_view::npos ? 0 : forms[at];
}

}  // namespace

std::string widthFolded(std::string_view utf8) {
  // Most cells are plain ASCII, which folds to itself.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; }))
    return std::string(utf8);
  std::u32string codes;
  while (!utf8.empty()) {
    std::size_t length;
    char32_t code = frontCodePoint(utf8, length);
    utf8.remove_prefix(length);
    if (code >= 0xFF01 && code <= 0xFF5E) code -= 0xFF01 - 0x21;
    if (code == 0x3000) code = ' ';
    if (code >= 0xFF61 && code <= 0xFF9F) code = fullWidthKana[code - 0xFF61];
    bool mark = code == U'゛' || code == U'゜';
    if (mark && !codes.empty() && joinedKana(codes.back(), code) != 0)
      codes.back() = joinedKana(codes.back(), code);
    else if (code == U'№')
      codes += U"No";
    else
      codes.push_back(code);
  }
  std::string out;
  for (char32_t code : codes) appendUtf8(code, out);
  return out;
}

namespace {

// Compared after the width is folded: "１" is "1", "Ｘ" is "X", "ｰ" is "ー", "－" is "-".
const std::string_view takenMarks[] = {"1", "○", "〇", "◯", "有", "あり", "レ", "✓"};
const std::string_view notTakenMarks[] = {"", "0", "×", "✕", "x", "X", "-", "ー", "なし", "無"};

}  // namespace

const char* const takenMarksText = "1、○、〇、◯、有、あり、レ、✓";
const char* const notTakenMarksText = "0、×、✕、x、-、ー、なし、無、空の欄";

ElectiveMark readElectiveMark(std::string_view cell) {
  std::string text = widthFolded(trimmed(cell));
  for (std::string_view mark : takenMarks)
    if (text == mark) return ElectiveMark::taken;
  for (std::string_view mark : notTakenMarks)
    if (text == mark) return ElectiveMark::notTaken;
  return ElectiveMark::unknown;
}

std::string unitAfterNumber(std::string_view text) {
  std::size_t end = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  bool digits = false;
  while (end < text.size() && (isDigit(text[end]) || text[end] == '.'))
    digits |= text[end++] != '.';
  std::string_view unit = trimmed(text.substr(end));
  if (!digits || unit.empty()) return "";
  for (char c : unit)
    if (isDigit(c)) return "";
  return std::string(unit);
}

std::string_view trimmed(std::string_view utf8) {
  while (startsWithBlank(utf8)) utf8.remove_prefix(utf8.starts_with(fullWidthBlank) ? 3 : 1);
  while (endsWithBlank(utf8)) utf8.remove_suffix(utf8.ends_with(fullWidthBlank) ? 3 : 1);
  return utf8;
}

bool readWholeNumber(std::string_view text, long& value) {
  std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  if (digits == text.size()) return false;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (!isDigit(text[i])) return false;
  std::string copy(text);
  errno = 0;
  value = std::strtol(copy.c_str(), nullptr, 10);
  return errno == 0;
}

ScoreReading readScore(std::string_view text, long& hundredths) {
  bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return ScoreReading::notANumber;
  for (char c : whole)
    if (!isDigit(c)) return ScoreReading::notANumber;
  for (char c : fraction)
    if (!isDigit(c)) return ScoreReading::notANumber;
  for (std::size_t i = 2; i < fraction.size(); ++i)
    if (fraction[i] != '0') return ScoreReading::tooManyDecimals;
  // Leading zeros add nothing; more digits than seven are beyond any score, and so the
  // hundredths fit a long of 32 bits (Windows' long).
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  long value = 0;
  for (char c : whole.substr(0, 7)) value = value * 10 + (c - '0');
  if (whole.size() > 7) value = 9999999;
  value *= 100;
  if (fraction.size() > 0) value += (fraction[0] - '0') * 10;
  if (fraction.size() > 1) value += fraction[1] - '0';
  hundredths = negative ? -value : value;
  return ScoreReading::ok;
}

std::string shortScoreText(long hundredths) {
  std::string text = twoDecimalText(hundredths);
  if (hundredths % 10 == 0) text.pop_back();
  if (hundredths % 100 == 0) text.resize(text.size() - 2);
  return text;
}

std::string twoDecimalText(long hundredths) {
  long magnitude = hundredths < 0 ? -hundredths : hundredths;
  char text[32];
  std::snprintf(text, sizeof text, "%s%ld.%02ld", hundredths < 0 ? "-" : "", magnitude / 100,
                magnitude % 100);
  return text;
}
