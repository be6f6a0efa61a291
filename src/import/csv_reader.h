// Comma-separated values as spreadsheets export them: fields in double quotes may hold commas,
// doubled quotes and line breaks; CR LF, LF or CR ends a record; the last record may have no
// line end. The reader works on bytes, so it serves UTF-8 and CP932 alike (no CP932 trail byte
// is a quote, a comma or a line end).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
  int row;  // as a spreadsheet numbers it: the first record is row 1
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<CsvRecord> records;
  // The row where a quoted field opens and the file ends before it closes (0 when none):
  // nothing from that row on can be trusted, so it is not among the records.
  int unclosedQuoteRow = 0;
};

// separator is the comma, or the tab or semicolon of files saved with those.
CsvTable readCsv(std::string_view bytes, char separator = ',');

// The separator of a file: the tab or the semicolon when its first row holds one of them and
// no comma, else the comma.
char separatorOf(std::string_view bytes);
