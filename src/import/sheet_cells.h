// What a spreadsheet cell holds, read as the data file needs it: blanks trimmed, whole
// numbers, and scores held exactly in hundredths so that no conversion can round them.
#pragma once

#include <string>
#include <string_view>

// The text without the ASCII blanks, tabs and full-width blanks around it.
std::string_view trimmed(std::string_view utf8);

// The text as a teacher means it: full-width letters, digits and signs as ASCII, the
// full-width blank as a blank, half-width katakana as full-width ones (a voiced mark joined to
// its kana), "№" as "No". What else the text holds stays as it is.
std::string widthFolded(std::string_view utf8);

enum class ElectiveMark { taken, notTaken, unknown };
// The mark of an elective cell, its width folded: "○", "1", "有", "レ"… take it; "0", "×",
// "x", "-", "なし", an empty cell… do not.
ElectiveMark readElectiveMark(std::string_view cell);
// The marks in words, for the help and the messages.
extern const char* const takenMarksText;
extern const char* const notTakenMarksText;

// The unit written after a number ("点" of "85点"), "" when the text is no such number.
std::string unitAfterNumber(std::string_view text);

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
