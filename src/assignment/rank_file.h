// The rank files: the line format shared by KOUTEN1.DAT .. KOUTEN4.DAT, KOUTEN.DAT and
// NOSORT.DAT, the one writer every step uses, and the reader that turns a file back into the
// student table. A file does not describe its columns: they are those of the data file loaded
// at start-up.
#pragma once

#include <cstdio>

// The layouts, by the step that writes them.
enum class RankFileKind {
  ranked,  // KOUTEN1.DAT: the data file's own record, without a class column
  dealt,   // KOUTEN2.DAT: the group number in the class column
  bound,   // KOUTEN3.DAT: the class number in the class column
  saved,   // KOUTEN4.DAT, KOUTEN.DAT, NOSORT.DAT: short title line, records end with the
           // furigana's own line end
};

// Creates the file and writes its title, marker, elective-name and column-header lines;
// nullptr when it cannot be created (lastFileError says why).
FILE* createRankFile(const char* name, RankFileKind kind);
// One record line of the student; classNumber fills the class column (unused for ranked).
void writeRankRecord(FILE* file, RankFileKind kind, int student, int classNumber);
// Puts the file in place; false when a write or the close failed, and then the old file stays
// whole.
bool finishRankFile(FILE* file);

enum class RankFileStatus { ok, tooManyRecords };
// Reads the record lines of an open rank file into students 1, 2, ... ; stops without writing
// past the table when the file holds more records than it has rows.
RankFileStatus readRankRecords(FILE* file);

// Clears the elective flags and reads the named file into the table; a file that cannot be
// opened or holds too many records ends the program.
void loadRankFile(const char* name);
