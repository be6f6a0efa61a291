/*
 * Reads the text of a single cell as a trimmed view, a long or a score in hundredths, and writes
 * hundredths back as text. Scores pass through integers only, so 78.25 is held as 7825 exactly.
 * The readers tell by their return value whether the text was accepted, and the out parameter
 * counts only then.
 */
#include "import/sheet_cells.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view fullWidthBlank = "\u3000";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithBlank(std::string_view text) {
  return text.starts_with(' ') || text.starts_with('\t') || text.starts_with(fullWidthBlank);
}

bool endsWithBlank(std::string_view text) {
  return text.ends_with(' ') || text.ends_with('\t') || text.ends_with(fullWidthBlank);
}

}  // namespace

// The full-width blank takes three bytes in UTF-8, so it goes as a whole. The result points into
// the caller's text and must not outlive it.
std::string_view trimmed(std::string_view utf8) {
  while (startsWithBlank(utf8)) utf8.remove_prefix(utf8.starts_with(fullWidthBlank) ? 3 : 1);
  while (endsWithBlank(utf8)) utf8.remove_suffix(utf8.ends_with(fullWidthBlank) ? 3 : 1);
  return utf8;
}

bool readWholeNumber(std::string_view text, long& value) {
  std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  // Refuses an empty text and a lone sign.
  if (digits == text.size()) return false;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (!isDigit(text[i])) return false;
  // strtol needs a terminating zero, which a view does not promise.
  std::string copy(text);
  // strtol sets errno on overflow but never clears it, so an older error would refuse a good
  // number.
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
  // One side may be empty: ".5" gives 50 and "5." gives 500, but "." and "-" are refused.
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
  // 7850 goes from "78.50" to "78.5"; 7800 loses one zero here and ".0" below, leaving "78".
  if (hundredths % 10 == 0) text.pop_back();
  if (hundredths % 100 == 0) text.resize(text.size() - 2);
  return text;
}

std::string twoDecimalText(long hundredths) {
  // The sign is written apart because -50 / 100 is 0, which would lose the minus of "-0.50".
  long magnitude = hundredths < 0 ? -hundredths : hundredths;
  char text[32];
  std::snprintf(text, sizeof text, "%s%ld.%02ld", hundredths < 0 ? "-" : "", magnitude / 100,
                magnitude % 100);
  return text;
}
