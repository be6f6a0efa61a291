/*
 * Builds the tables and class lists common to the reports from the student table and the class
 * statistics, with the caller's format strings. A section writer goes through the student groups
 * and writes a title, a table and a closing text for each; a table is a class header followed by
 * rows of figures. The line writers append to one shared buffer and end with writeLine, so a line
 * must be finished before the next is begun. Names from the data pass through dataText, which
 * converts them to the report's notation.
 */
#include "reports/report_content.h"

#include <cstring>
#include <string_view>

#include "assignment/figure_rows.h"
#include "console/labels.h"
#include "console/sjis.h"
#include "platform/dos_file.h"
#include "platform/text_encoding.h"
#include "students/elective_sets.h"
#include "students/line_buffer.h"
#include "students/student_table.h"

namespace {

// In CP932 the single bytes 0xA1 to 0xDF are half-width punctuation and katakana; the last two are
// the sound marks, so semiVoicedMark is also the end of the range.
constexpr unsigned char firstHalfWidthKana = 0xA1;
constexpr unsigned char lastHalfWidthKana = 0xDF;
constexpr unsigned char voicedMark = 0xDE;
constexpr unsigned char semiVoicedMark = 0xDF;

// Index of the voiced form of a half-width kana in voicedKana, -1 when it has none in CP932
// (ﾜﾞ has none: it stays ワ followed by ゛).
int voicedIndex(unsigned char kana) {
  if (kana == 0xB3) return 0;                                 // ｳ
  // The 15 kana from ｶ to ﾄ take the indices 1 to 15 and the five from ﾊ take 16 to 20, in the
  // order of voicedKana. For ﾀ, 0xC0, the index is 1 + 10 = 11, which is ダ.
  if (kana >= 0xB6 && kana <= 0xC4) return 1 + kana - 0xB6;   // ｶ .. ﾄ
  if (kana >= 0xCA && kana <= 0xCE) return 16 + kana - 0xCA;  // ﾊ .. ﾎ
  return -1;
}

// Only ﾊ to ﾎ have a semi-voiced form: ﾌ, 0xCC, gives 2, which is プ.
int semiVoicedIndex(unsigned char kana) { return kana >= 0xCA && kana <= 0xCE ? kana - 0xCA : -1; }

// index counts characters, not bytes, so the table may hold double-byte characters only: index 11
// takes the bytes 22 and 23.
void appendDoubleByte(std::string& out, const char* table, int index) {
  out.append(table + 2 * index, 2);
}

// pLaTeX reads a half-width katakana byte of Shift-JIS input as half of a kanji, so the kana
// goes out in its full-width form, a following sound mark joined to it where CP932 can.
// Returns the number of bytes of text taken.
std::size_t appendFullWidthKana(std::string& out, std::string_view text) {
  // Lists the 63 characters in the order of their half-width codes, 0xA1 to 0xDF, because the code
  // minus 0xA1 is the index. The text must not be empty and must start with a byte of that range;
  // latexText checks this before the call.
  const char* fullWidth =
      "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
      "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜"_sj;
  const char* voicedKana = "ヴガギグゲゴザジズゼゾダヂヅデドバビブベボ"_sj;
  const char* semiVoicedKana = "パピプペポ"_sj;
  auto kana = static_cast<unsigned char>(text[0]);
  // At the end of the text the mark is 0, which equals neither sound mark.
  unsigned char mark = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
  if (mark == voicedMark && voicedIndex(kana) >= 0) {
    appendDoubleByte(out, voicedKana, voicedIndex(kana));
    return 2;
  }
  if (mark == semiVoicedMark && semiVoicedIndex(kana) >= 0) {
    appendDoubleByte(out, semiVoicedKana, semiVoicedIndex(kana));
    return 2;
  }
  // A mark that cannot be joined is not taken here. The next call writes it alone, so ﾜﾞ becomes ワ
  // and then ゛.
  appendDoubleByte(out, fullWidth, kana - firstHalfWidthKana);
  return 1;
}

// Returns nullptr for a character that needs no escape, and the caller then copies it unchanged.
const char* latexEscape(char c) {
  switch (c) {
    case '&':
      return "\\&";
    case '%':
      return "\\%";
    case '#':
      return "\\#";
    case '$':
      return "\\$";
    case '_':
      return "\\_";
    case '{':
      return "\\{";
    case '}':
      return "\\}";
    case '~':
      // The empty braces end the command name; without them the letters of a following text such
      // as "~a" would be read as part of it.
      return "\\textasciitilde{}";
    case '^':
      return "\\textasciicircum{}";
    case '\\':
      return "\\textbackslash{}";
    default:
      return nullptr;
  }
}

// Walks the text by CP932 characters: the second byte of a double-byte character (0x5C in
// 表 or ソ) is never taken for a LaTeX character.
std::string latexText(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    if (isLeadByte(b)) {
      // A lead byte at the very end of the text has no second byte and is copied alone.
      std::size_t length = i + 1 < text.size() ? 2 : 1;
      out.append(text.substr(i, length));
      i += length;
    } else if (b >= firstHalfWidthKana && b <= lastHalfWidthKana) {
      // Passes on the whole rest of the text so that a sound mark after the kana can be seen, and
      // moves on by the one or two bytes taken.
      i += appendFullWidthKana(out, text.substr(i));
    } else if (const char* escaped = latexEscape(text[i])) {
      out += escaped;
      ++i;
    } else {
      out.push_back(text[i]);
      ++i;
    }
  }
  return out;
}

// a"b becomes a""b; the enclosing quotes are not added here. Going byte by byte is enough, since
// the second byte of a CP932 character is never 0x22.
std::string k3Text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out;
}

// Every line of a report is built here and written whole; the formats are the reports' own.
LineBuffer line;

// The flag decides whether an int or a double is passed, so the format must have the matching
// conversion.
void writeFigure(const char* format, double figure, bool integer) {
  if (integer)
    appendFormatted(line, format, {static_cast<int>(figure)});
  else
    appendFormatted(line, format, {figure});
}

// A whole-number figure is truncated toward zero and written with an integer format.
void writeFigures(FILE* file, const FigureRow& row, StudentGroup group, const char* cell,
                  const char* last) {
  // Asked once for the row, so the class cells and the last cell agree in type. The line was begun
  // by the caller with the row's head and is finished here.
  bool integer = figureRowIsInteger(row);
  for (int c = 1; c <= classCount; ++c) writeFigure(cell, classFigure(row, c, group), integer);
  writeFigure(last, gradeFigure(row, group), integer);
  writeLine(line, file);
}

// The choice for subjects uses the same test as writeFigures; if the two differed, an integer
// would meet a real format or the reverse. Row kinds without a case of their own use the counts
// formats.
const RowFormats& rowFormats(const AggregateFormats& formats, const FigureRow& row) {
  switch (row.kind) {
    case FigureRowKind::key:
      return formats.key;
    case FigureRowKind::subject:
      return figureRowIsInteger(row) ? formats.integerSubject : formats.realSubject;
    case FigureRowKind::elective:
      return formats.elective;
    case FigureRowKind::optionPlus:
      return formats.optionPlus;
    case FigureRowKind::optionMinus:
      return formats.optionMinus;
    default:
      return formats.counts;
  }
}

// Subjects and electives are named in their head; the other heads are fixed texts.
void writeRowHead(const char* head, const FigureRow& row, TextForm form) {
  if (row.kind == FigureRowKind::subject || row.kind == FigureRowKind::elective)
    appendFormatted(line, head, {dataText(figureRowLabel(row), form).c_str()});
  else
    appendText(line, head);
}

void writeClassHeader(FILE* file, const char* start, const char* cell, const char* end) {
  appendText(line, start);
  for (int c = 1; c <= classCount; ++c) appendFormatted(line, cell, {classLabel(c)});
  appendText(line, end);
  writeLine(line, file);
}

// The furigana of the given name keeps the line feed that ended its data line; it is not
// part of the name.
std::string_view kanaGivenText(int i) {
  // The result is a view into the student table and not a copy. The check for an empty text must
  // come before back(), and only one line feed is removed.
  std::string_view given = studentText[i].kanaGiven;
  if (!given.empty() && given.back() == '\n') given.remove_suffix(1);
  return given;
}

// The rule belongs to the subject and not to the single value: in a subject written with decimals,
// a score of 80 comes out as 80.00 under %5.2f.
void writeSubjectValue(int k, double value, const char* real, const char* integer) {
  writeFigure(subjectIsInteger[k] ? integer : real, value, subjectIsInteger[k] != 0);
}

// The order of subjects, electives by set, option and furigana must stay the same as in
// writeListRow, or the headings stand over the wrong columns.
void writeListHeader(FILE* file, const ListFormats& formats, TextForm form, bool furigana) {
  const ListHeaderFormats& header = formats.header;
  appendText(line, formats.lineStart);
  appendText(line, header.start);
  for (int k = 0; k < subjectCount; ++k)
    appendFormatted(line, header.subject, {dataText(subjectNames[k], form).c_str()});
  // Electives are counted from 1 within their set, subjects from 0.
  for (int set = 0; set < electiveSetsInUse(); ++set)
    for (int j = 1; j <= electiveSets[set].count; ++j)
      appendFormatted(line, header.elective,
                      {dataText(electiveSets[set].shortNames[j], form).c_str()});
  if (hasOption) appendText(line, header.option);
  if (furigana) appendText(line, header.furigana);
  appendText(line, header.end);
  writeLine(line, file);
}

void writeListRow(FILE* file, const ListFormats& formats, TextForm form, int c, int i,
                  bool furigana) {
  const ListRowFormats& row = formats.row;
  // Kept in a variable because c_str() must stay valid through the call that formats it.
  std::string name = dataText(studentText[i].studentName, form);
  appendText(line, formats.lineStart);
  // withOldClass must agree with the conversions in row.start, which take five values with the old
  // class and four without it.
  if (row.withOldClass)
    appendFormatted(line, row.start, {c, oldClass[i], sex[i], name.c_str(), keyScore[i]});
  else
    appendFormatted(line, row.start, {c, sex[i], name.c_str(), keyScore[i]});
  for (int k = 0; k < subjectCount; ++k)
    writeSubjectValue(k, subjectScore[subjectSlot(i, k)], row.realSubject, row.integerSubject);
  // Every elective gets a cell, 0 when the student does not take it, so all rows have the same
  // number of cells.
  for (int set = 0; set < electiveSetsInUse(); ++set)
    for (int j = 1; j <= electiveSets[set].count; ++j)
      appendFormatted(line, row.elective, {takesElective(electiveSets[set], i, j) ? 1 : 0});
  if (hasOption) appendFormatted(line, row.option, {optionValue[i]});
  if (furigana)
    appendFormatted(line, row.furigana,
                    {dataText(studentText[i].kanaFamily, form).c_str(),
                     dataText(kanaGivenText(i), form).c_str()});
  appendText(line, row.end);
  writeLine(line, file);
}

void writeOldNewTable(FILE* file, const OldNewFormats& formats, StudentGroup group) {
  writeClassHeader(file, formats.headerStart, formats.headerCell, formats.headerEnd);
  for (const FigureRow& row : oldClassRows()) {
    appendFormatted(line, formats.rowStart, {figureRowLabel(row)});
    writeFigures(file, row, group, formats.rowCell, formats.rowEnd);
  }
  appendText(line, formats.yearStart);
  // The year row is the students figure without an old class: the new classes' sizes, then the
  // size of the whole group.
  writeFigures(file, {FigureRowKind::students}, group, formats.yearCell, formats.yearEnd);
}

void writeAggregateTable(FILE* file, const AggregateFormats& formats, TextForm form,
                         StudentGroup group) {
  writeClassHeader(file, formats.headerStart, formats.headerCell, formats.headerEnd);
  for (const FigureRow& row : aggregateRows()) {
    const RowFormats& rowFormat = rowFormats(formats, row);
    writeRowHead(rowFormat.head, row, form);
    writeFigures(file, row, group, rowFormat.cell, rowFormat.last);
  }
}

}  // namespace

// The text is taken as CP932 bytes and the result is a string of its own, independent of the
// student table.
std::string dataText(std::string_view text, TextForm form) {
  switch (form) {
    case TextForm::k3:
      return k3Text(text);
    case TextForm::latex:
      return latexText(text);
    case TextForm::plain:
      break;
  }
  return std::string(text);
}

FILE* createReport(const char* fileName) { return createDosFile(fileName); }

bool closeReport(FILE* file) { return closeDosFile(file); }

void writeOldNewSection(FILE* file, const SectionTexts& texts, const OldNewFormats& allFormats,
                        const OldNewFormats& bySexFormats) {
  for (StudentGroup group : studentGroups) {
    // The title goes straight to the file and not through the line buffer. The order holds because
    // a table writer has written its last line before it returns.
    std::fputs(texts.before[groupIndex(group)], file);
    writeOldNewTable(file, group == StudentGroup::all ? allFormats : bySexFormats, group);
    std::fputs(texts.after[groupIndex(group)], file);
  }
}

void writeAggregateSection(FILE* file, const SectionTexts& texts,
                           const AggregateFormats& allFormats, const AggregateFormats& bySexFormats,
                           TextForm form) {
  for (StudentGroup group : studentGroups) {
    // These texts are written as they are, without form, so the caller supplies them in the
    // report's own notation.
    std::fputs(texts.before[groupIndex(group)], file);
    writeAggregateTable(file, group == StudentGroup::all ? allFormats : bySexFormats, form, group);
    std::fputs(texts.after[groupIndex(group)], file);
  }
}

// Counts the same sets and electives that the list header and rows go through: sets of two, two
// and one give 5.
int listedElectiveCount() {
  int count = 0;
  for (int set = 0; set < electiveSetsInUse(); ++set) count += electiveSets[set].count;
  return count;
}

void writeClassList(FILE* file, const ListFormats& formats, TextForm form, int c,
                    StudentGroup group, bool furigana) {
  // The header comes before any student is looked at, so a class or group without students still
  // gets its header line.
  writeListHeader(file, formats, form, furigana);
  for (int i = 1; i <= studentCount; ++i)
    if (newClass[i] == c && inGroup(i, group)) writeListRow(file, formats, form, c, i, furigana);
}
