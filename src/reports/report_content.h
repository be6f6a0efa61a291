// What every result report holds, whatever its notation: the old/new tables, the aggregate
// tables and the class lists, read from the student table and the class statistics. Each
// report supplies its own formats; the walk over classes, rows and students is made here once,
// so the reports cannot drift apart in what they write.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "students/student_group.h"

// How a text from the data (a name, a furigana, a subject or elective name) is written.
enum class TextForm {
  plain,  // as stored
  k3,     // inside double quotes: a double quote is doubled, so the text stays one cell
  latex,  // LaTeX's special characters escaped, half-width katakana made full-width
};

std::string dataText(std::string_view text, TextForm form);

// Opens a report for writing; nullptr when it cannot be created (lastFileError says why).
FILE* createReport(const char* fileName);
// Puts a finished report in place; false when a write or the close failed, and then the
// previous report stays whole.
bool closeReport(FILE* file);

// Old/new table: a header with one cell per new class, a row per old class, the year row.
struct OldNewFormats {
  const char* headerStart;
  const char* headerCell;  // %s: classLabel of the new class
  const char* headerEnd;
  const char* rowStart;  // %s: classLabel of the old class
  const char* rowCell;   // %d: students from the old class
  const char* rowEnd;    // %d: the old class's tally
  const char* yearStart;
  const char* yearCell;  // %d: students of the new class
  const char* yearEnd;   // %d: students of the year group
};

// One kind of aggregate row: its head, the cell of each class and the year group's cell.
struct RowFormats {
  const char* head;
  const char* cell;
  const char* last;
};

// Aggregate table: header, counts, key, subjects, electives of every set, then the option.
struct AggregateFormats {
  const char* headerStart;
  const char* headerCell;  // %s: classLabel
  const char* headerEnd;
  RowFormats counts;
  RowFormats key;  // %f
  // head %s: the subject name; cells by the subject rule: real or integer formats.
  RowFormats realSubject;
  RowFormats integerSubject;
  RowFormats elective;  // head %s: the elective's full name
  RowFormats optionPlus;
  RowFormats optionMinus;
};

// What is written before and after each table of a section, by StudentGroup: the title, the
// closing lines, the page breaks.
struct SectionTexts {
  const char* before[3];
  const char* after[3];
};

// The three old/new tables: all students, then boys, then girls.
void writeOldNewSection(FILE* file, const SectionTexts& texts, const OldNewFormats& allFormats,
                        const OldNewFormats& bySexFormats);
// The three aggregate tables: all students, then boys, then girls.
void writeAggregateSection(FILE* file, const SectionTexts& texts,
                           const AggregateFormats& allFormats, const AggregateFormats& bySexFormats,
                           TextForm form);

// The header line of a class list.
struct ListHeaderFormats {
  const char* start;
  const char* subject;   // %s: the subject name
  const char* elective;  // %s: the elective's short name
  const char* option;
  const char* furigana;
  const char* end;
};

// One student line of a class list.
struct ListRowFormats {
  // With the old class: class, old class, sex, name, key; without it: class, sex, name, key.
  const char* start;
  bool withOldClass;
  const char* realSubject;
  const char* integerSubject;
  const char* elective;  // %d: 1 when the student takes it, else 0
  const char* option;
  const char* furigana;  // %s %s: family and given name
  const char* end;
};

// The pieces of a class list; lineStart opens the header and every student line.
struct ListFormats {
  const char* lineStart;
  ListHeaderFormats header;
  ListRowFormats row;
};

// The electives of sets A, B and, when the data has it, C: the columns of every class list.
int listedElectiveCount();

// Writes the header and the lines of the students of class c in ascending student index,
// all of them or those of one sex; with furigana, the two furigana columns are added.
void writeClassList(FILE* file, const ListFormats& formats, TextForm form, int c,
                    StudentGroup group, bool furigana);
