// The lines of the data file and of the rank files: read with the readers' 300-byte buffer,
// split into fields at blanks, and converted as the old runtime did.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

constexpr int lineBufferSize = 300;

struct DataLine {
  char text[lineBufferSize];
  // A read holds at most 299 bytes, and every field takes a byte and a separating blank.
  char* field[lineBufferSize / 2];
  int fieldCount;
};

// The next read of at most 299 bytes (an over-long line comes in pieces).
bool readLine(FILE* file, DataLine& line);
// The same read from the front of a text held in memory, which loses what was read.
bool readLine(std::string_view& text, DataLine& line);

// The first character after the leading blanks (a tab is not skipped): it tells the kind of
// the line.
char lineKind(const DataLine& line);

// Fields are separated by runs of blanks. The line feed stays on the last field; when the
// line ends in blanks it stands alone and is no field.
void splitFields(DataLine& line);

// The leading decimal integer of a field (0 without one), held in 16 bits as the old
// conversion left it.
std::int16_t fieldInteger(const char* field);
// The leading real number of a field, rounded to two decimals.
double fieldScore(const char* field);

// Copies at most limit bytes of text into slot and terminates it, never leaving the lead byte
// of a double-byte character without its second byte.
void copyCut(char* slot, std::string_view text, std::size_t limit);
