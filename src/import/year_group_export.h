// The year group haruniwa holds, as the sheet haruniwa-import reads back: one heading row,
// then one row per student in the order of the data file. Each cell keeps the file's own text
// when haruniwa reads that text to what it holds; otherwise it holds what haruniwa holds (a
// name cut as it cuts names, a score rounded as it rounds scores), and the change is noted.
#pragma once

#include <string>
#include <vector>

struct ExportedSheet {
  std::vector<std::vector<std::string>> rows;  // UTF-8, the headings first
  std::vector<std::string> notes;              // one line each, for standard error
};

// To be called after validateStudentFile and loadStudentFile of path. False when a text of the
// file is not Shift-JIS.
bool exportYearGroup(const char* path, ExportedSheet& sheet);
