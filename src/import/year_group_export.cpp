/*
 * Rebuilds the year group as sheet rows by walking the data file's own text and the loaded tables
 * side by side. The file is split into fields again, headings are built from its header line and
 * the elective sets, and each student's fields are compared with the held values. RowWriter
 * decides cell by cell which of the two is written and records differences as notes. All comparing
 * and quoting happens in CP932; conversion to UTF-8 comes last, for rows and notes together.
 */
#include "import/year_group_export.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/sjis.h"
#include "import/csv_text.h"
#include "import/sheet_cells.h"
#include "students/data_file_encoding.h"
#include "students/elective_sets.h"
#include "students/line_fields.h"
#include "students/student_table.h"

namespace {

// These two only supply the number in a note's wording; RowWriter::text writes the held text as it
// is given.
constexpr std::size_t nameRoom = 14;
constexpr std::size_t kanaRoom = 19;

std::string withoutLineEnd(std::string_view field) {
  while (field.ends_with('\n') || field.ends_with('\r')) field.remove_suffix(1);
  return std::string(field);
}

// Copies each field into its own string, so the result outlives line, which the callers fill again
// or drop.
std::vector<std::string> fieldsOf(DataLine& line) {
  splitFields(line);
  std::vector<std::string> fields;
  for (int i = 0; i < line.fieldCount; ++i) fields.push_back(withoutLineEnd(line.field[i]));
  return fields;
}

// The fields of the file's student lines and of its last header line, read as haruniwa reads
// them (CP932, also from a file saved as UTF-8).
struct FileFields {
  std::vector<std::vector<std::string>> students;
  std::vector<std::string> header;
};

// A file that cannot be read gives no students and an empty header. Each '#' line replaces the one
// before, so the last one stands.
FileFields readFileFields(const char* path) {
  FileFields file;
  DataFileText text;
  if (!readDataFileText(path, text)) return file;
  std::string_view rest = text.cp932;
  DataLine line;
  while (readLine(rest, line)) {
    char kind = lineKind(line);
    if (kind == '$') file.students.push_back(fieldsOf(line));
    if (kind == '#') file.header = fieldsOf(line);
  }
  return file;
}

std::vector<std::string> electiveNamesOf(const ElectiveSet& set) {
  DataLine line;
  // The set's line is copied into a DataLine because splitFields works on that buffer. The first
  // field is then dropped, leaving the names.
  std::snprintf(line.text, sizeof line.text, "%s", set.line);
  std::vector<std::string> fields = fieldsOf(line);
  if (!fields.empty()) fields.erase(fields.begin());
  return fields;
}

// One row, its cells still in the file's CP932: each is the file's text when haruniwa reads
// that text to what it holds, else what it holds, and then the change is noted.
struct RowWriter {
  const std::vector<std::string>& headings;  // CP932
  std::vector<std::string>& notes;           // CP932 until the sheet is done
  int row;                                   // as a spreadsheet numbers it: the headings are row 1
  std::vector<std::string> cells;

  // Must run before the cell is pushed: cells.size() is then the index of the cell in hand, and so
  // of its heading.
  void note(const std::string& text, const std::string& held, const std::string& why) {
    notes.push_back("haruniwa-export: row " + std::to_string(row) + ": " + headings[cells.size()] +
                    " " + text + " written as " + held + ", " + why);
  }
  void put(const std::string& text, const std::string& held, const std::string& why) {
    if (held != text) note(text, held, why);
    cells.push_back(held);
  }
  // Compares numbers, not characters, so a different spelling of the same number is kept without a
  // note. value is looked at only when the reading succeeded.
  void wholeNumber(const std::string& text, long held) {
    long value;
    bool same = readWholeNumber(text, value) && value == held;
    put(text, same ? text : std::to_string(held), "as haruniwa reads it");
  }
  void score(const std::string& text, double held, bool twoDecimals) {
    // Compared as whole hundredths, since a double may fall just short: 0.29 * 100 is 28.999...,
    // which lround makes 29. twoDecimals matters only when the file's text is not kept.
    long hundredths = std::lround(held * 100);
    long value;
    ScoreReading reading = readScore(text, value);
    bool same = reading == ScoreReading::ok && value == hundredths;
    put(text,
        same          ? text
        : twoDecimals ? twoDecimalText(hundredths)
                      : shortScoreText(hundredths),
        reading == ScoreReading::notANumber ? "as haruniwa reads it" : "as haruniwa rounds it");
  }
  // Goes round put, because the written word always differs from the file's digit. A note is due
  // only when the digit itself differs: held 0 with text "0" gives 男 silently.
  void sex(const std::string& text, int held) {
    std::string written = held == 0 ? "男"_sj : "女"_sj;
    if (text != std::to_string(held)) note(text, written, "as haruniwa reads it");
    cells.push_back(written);
  }
  void text(const std::string& text, std::string_view held, std::size_t room) {
    put(text, std::string(held), "the " + std::to_string(room) + " bytes haruniwa keeps");
  }
};

// The order here must match the order in which studentRow adds cells, as both the columns and the
// notes go by position. Header fields from index 6 on are the subject names, just as a student's
// subject scores start at field 6.
std::vector<std::string> headingsOf(const FileFields& file) {
  std::vector<std::string> headings = {"組"_sj, "番"_sj, "性"_sj, "氏名"_sj, "キー"_sj};
  for (std::size_t k = 6; k < file.header.size(); ++k) headings.push_back(file.header[k]);
  static const char* const prefixes[electiveSetCount] = {"A:", "B:", "C:"};
  for (int set = 0; set < electiveSetsInUse(); ++set) {
    std::vector<std::string> names = electiveNamesOf(electiveSets[set]);
    // A set declared without a name (a lone "&") stays declared through its bare prefix.
    if (names.empty() && set == 2) headings.push_back(prefixes[set]);
    for (const std::string& name : names) headings.push_back(prefixes[set] + name);
  }
  if (hasOption == 1) headings.push_back("オプション"_sj);
  if (hasKana == 1) {
    headings.push_back("ふりがな姓"_sj);
    headings.push_back("ふりがな名"_sj);
  }
  return headings;
}

// Counts on fields laid out as the loaded settings say: five fixed ones from index 1, subjects,
// electives, option, kana. next walks over the variable part: with 5 subjects and 3 electives it
// goes from 6 to 11 to 14, so the option is field 14 and the kana 15 and 16.
std::vector<std::string> studentRow(const std::vector<std::string>& fields, int s,
                                    const std::vector<std::string>& headings,
                                    std::vector<std::string>& notes) {
  RowWriter out{headings, notes, s + 1, {}};
  out.wholeNumber(fields[1], oldClass[s]);
  out.wholeNumber(fields[2], oldNumber[s]);
  out.sex(fields[3], sex[s]);
  out.text(fields[4], studentText[s].studentName, nameRoom);
  out.score(fields[5], keyScore[s], true);
  std::size_t next = 6;
  for (int k = 0; k < subjectCount; ++k)
    out.score(fields[next++], subjectScore[subjectSlot(s, k)], false);
  for (int set = 0; set < electiveSetsInUse(); ++set) {
    const ElectiveSet& electives = electiveSets[set];
    // Fills the column under the bare prefix heading. No field of the file belongs to it, so next
    // stays.
    if (electives.count == 0 && set == 2) out.cells.push_back("");
    // The mark comes from the loaded choice, not from the field; next still steps past the field,
    // or the option and kana would be read from the wrong place.
    for (int j = 1; j <= electives.count; ++j, ++next)
      out.cells.push_back(takesElective(electives, s, j) ? "1" : "0");
  }
  if (hasOption == 1) out.wholeNumber(fields[next++], optionValue[s]);
  if (hasKana == 1) {
    out.text(fields[next], withoutLineEnd(studentText[s].kanaFamily), kanaRoom);
    out.text(fields[next + 1], withoutLineEnd(studentText[s].kanaGiven), kanaRoom);
  }
  return out.cells;
}

// The whole cell must parse: "-5" does, "-5a" stops at the a. The empty check is needed because
// strtod stops at once on an empty text, where *end is also '\0'.
bool isNumber(const std::string& cell) {
  char* end;
  std::strtod(cell.c_str(), &end);
  return !cell.empty() && *end == '\0';
}

// A text that begins with =, +, - or @ would be taken for a formula by the spreadsheet that
// opens the sheet: it is written with a leading ' so that it stays text, and said.
void keepAsText(std::vector<std::string>& row, int number, std::vector<std::string>& notes) {
  for (std::string& cell : row) {
    // Only position 0 counts. A later '@' may be the second byte of a CP932 character, and a
    // signed number such as -5 is left as it is.
    if (cell.find_first_of("=+-@") != 0 || isNumber(cell)) continue;
    notes.push_back("haruniwa-export: row " + std::to_string(number) + ": " + cell +
                    " begins with " + cell.substr(0, 1) + "; written as '" + cell +
                    " so that a spreadsheet keeps it as text");
    cell = "'" + cell;
  }
}

// Every text as UTF-8; false when one is not Shift-JIS.
bool toUtf8(std::vector<std::string>& texts) {
  for (std::string& text : texts) {
    std::string utf8, fault;
    if (!cellToUtf8(text, CsvEncoding::cp932, utf8, fault)) return false;
    text = std::move(utf8);
  }
  return true;
}

}  // namespace

bool exportYearGroup(const char* path, ExportedSheet& sheet) {
  FileFields file = readFileFields(path);
  std::vector<std::string> headings = headingsOf(file);
  std::vector<std::string> notes;
  // The sheet gets a copy of the headings; keepAsText may put a ' before some of them there, while
  // the notes go on naming them unquoted.
  sheet.rows.push_back(headings);
  keepAsText(sheet.rows.back(), 1, notes);
  // The loaded tables count students from 1 and file.students from 0. Student 1 is sheet row 2,
  // below the headings.
  for (int s = 1; s <= studentCount && s <= static_cast<int>(file.students.size()); ++s) {
    sheet.rows.push_back(studentRow(file.students[s - 1], s, headings, notes));
    keepAsText(sheet.rows.back(), s + 1, notes);
  }
  // On false the sheet is left partly filled and without notes, so its contents are of use only
  // after true.
  for (std::vector<std::string>& row : sheet.rows)
    if (!toUtf8(row)) return false;
  if (!toUtf8(notes)) return false;
  for (std::string& note : notes) sheet.notes.push_back(shownText(note, note.size()) + "\n");
  return true;
}
