// A year group read from a spreadsheet's comma-separated file: every cell checked against
// what the data file can hold, every fault reported with its row and heading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_text.h"
#include "import/hairyo_columns.h"
#include "import/sheet_columns.h"

struct ImportOptions {
  std::string sourceName;  // named in the messages and in the data file's comment line
  CsvEncoding encoding = CsvEncoding::automatic;
  std::vector<std::string> keyFrom;  // subject headings whose mean is the key
  std::vector<std::string> ignored;  // headings of columns to pass over
  bool sortByOldClass = false;
};

// Texts are CP932, scores in hundredths.
struct SheetStudent {
  int row;
  int oldClass;
  int number;
  int sex;  // 0 boy, 1 girl
  std::string name;
  long key;
  std::vector<long> scores;
  std::uint16_t electives[electiveSetCount];  // bit j: takes elective j (from 1) of the set
  long option;
  std::string kanaFamily;
  std::string kanaGiven;
  StudentHairyo hairyo;
};

struct YearGroupSheet {
  std::vector<std::string> subjectNames;  // CP932
  std::vector<std::string> electiveNames[electiveSetCount];
  bool hasOption = false;
  bool hasKana = false;
  bool hasElectiveC = false;  // set C has electives, or is declared without one
  HairyoColumns hairyoColumns;
  // How the file was read where it is not plain (another separator, rows above the
  // headings): one line each, for the teacher.
  std::vector<std::string> notes;
  std::vector<SheetStudent> students;
};

// The sheet, in the order of the file or by old class and number; faults.any() when it cannot
// become a data file.
YearGroupSheet readStudentSheet(std::string_view csvBytes, const ImportOptions& options,
                                ImportFaults& faults);
