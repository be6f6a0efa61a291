// What a spreadsheet cell holds, read as the data file needs it: blanks trimmed, whole
// numbers, and scores held exactly in hundredths so that no conversion can round them.
#pragma once

#include <string>
#include <string_view>

// The text without the ASCII blanks, tabs and full-width blanks around it.
std::string_view trimmed(std::string_view utf8);

// A whole number, optionally signed. False for anything else or beyond the range of long.
bool readWholeNumber(std::string_view text, long& value);

enum class ScoreReading { ok, notANumber, tooManyDecimals };
// A decimal number in hundredths ("-12.5" is -1250). Zeros after the second decimal are
// harmless; other digits there would be lost, so they are refused.
ScoreReading readScore(std::string_view text, long& hundredths);

// The widest two-decimal score the program's rounding holds in 16 bits.
constexpr long maxScoreHundredths = 32767;

// "78", "78.5", "78.25": as short as the value allows, for the subject scores.
std::string shortScoreText(long hundredths);
// "78.00": always two decimals, for the key score.
std::string twoDecimalText(long hundredths);
