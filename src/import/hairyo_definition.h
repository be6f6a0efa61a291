// HAIRYO.DEF as the importer writes it beside the data file: comment lines that tell a teacher
// the four kinds of line, then the 配慮 of the sheet's columns. Each pair kept apart stands once
// however many rows name it; students kept together are one line when they share a student.
#pragma once

#include <string>
#include <vector>

#include "import/import_faults.h"
#include "import/student_sheet.h"

struct HairyoDefinition {
  std::string text;  // CP932, CR LF
  // For each line from 1 (0 unused): the row and heading of the cell it comes from, row 0 for
  // a comment line.
  struct Origin {
    int row;
    std::string heading;
  };
  std::vector<Origin> origins;
};

// The file for the sheet. A student named who is not in the sheet, one naming itself and a
// class beyond the sheet's are faults at their cells.
HairyoDefinition hairyoDefinition(const YearGroupSheet& sheet, ImportFaults& faults);

// The lines of the file that are conditions, not comments.
int hairyoConditionCount(const HairyoDefinition& definition);

// The program's own reading of the file, against the year group of dataFile (just written and
// passed by the data file's check), loaded into the student table as the program loads it.
// Its faults are added at the cells their lines come from.
bool passesHairyoCheck(const HairyoDefinition& definition, const char* dataFile,
                       ImportFaults& faults);
