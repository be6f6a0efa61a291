#include "reports/report_content.h"

#include <cstring>
#include <string_view>

#include "assignment/class_statistics.h"
#include "console/fatal.h"
#include "console/labels.h"
#include "console/sjis.h"
#include "platform/dos_file.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"

namespace {

constexpr unsigned char firstHalfWidthKana = 0xA1;
constexpr unsigned char lastHalfWidthKana = 0xDF;
constexpr unsigned char voicedMark = 0xDE;
constexpr unsigned char semiVoicedMark = 0xDF;

// Index of the voiced form of a half-width kana in voicedKana, -1 when it has none in CP932
// (ﾜﾞ has none: it stays ワ followed by ゛).
int voicedIndex(unsigned char kana) {
  if (kana == 0xB3) return 0;                                 // ｳ
  if (kana >= 0xB6 && kana <= 0xC4) return 1 + kana - 0xB6;   // ｶ .. ﾄ
  if (kana >= 0xCA && kana <= 0xCE) return 16 + kana - 0xCA;  // ﾊ .. ﾎ
  return -1;
}

int semiVoicedIndex(unsigned char kana) { return kana >= 0xCA && kana <= 0xCE ? kana - 0xCA : -1; }

void appendDoubleByte(std::string& out, const char* table, int index) {
  out.append(table + 2 * index, 2);
}

// pLaTeX reads a half-width katakana byte of Shift-JIS input as half of a kanji, so the kana
// goes out in its full-width form, a following sound mark joined to it where CP932 can.
// Returns the number of bytes of text taken.
std::size_t appendFullWidthKana(std::string& out, std::string_view text) {
  const char* fullWidth =
      "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
      "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜"_sj;
  const char* voicedKana = "ヴガギグゲゴザジズゼゾダヂヅデドバビブベボ"_sj;
  const char* semiVoicedKana = "パピプペポ"_sj;
  auto kana = static_cast<unsigned char>(text[0]);
  unsigned char mark = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
  if (mark == voicedMark && voicedIndex(kana) >= 0) {
    appendDoubleByte(out, voicedKana, voicedIndex(kana));
    return 2;
  }
  if (mark == semiVoicedMark && semiVoicedIndex(kana) >= 0) {
    appendDoubleByte(out, semiVoicedKana, semiVoicedIndex(kana));
    return 2;
  }
  appendDoubleByte(out, fullWidth, kana - firstHalfWidthKana);
  return 1;
}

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
      std::size_t length = i + 1 < text.size() ? 2 : 1;
      out.append(text.substr(i, length));
      i += length;
    } else if (b >= firstHalfWidthKana && b <= lastHalfWidthKana) {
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

std::string k3Text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out;
}

// The figures of one table row: classes 1 .. classCount, then the year group.
struct RowFigures {
  double figure[maxClasses + 2];
};

int sexIndex(StudentGroup group) { return static_cast<int>(group) - 1; }
int groupIndex(StudentGroup group) { return static_cast<int>(group); }

int classSize(int c, StudentGroup group) {
  const ClassStatistics& s = classStatistics[c];
  return group == StudentGroup::all ? s.count : s.countBySex[sexIndex(group)];
}

int yearSize(StudentGroup group) {
  switch (group) {
    case StudentGroup::boys:
      return maleCount;
    case StudentGroup::girls:
      return femaleCount;
    case StudentGroup::all:
      break;
  }
  return studentCount;
}

RowFigures countRow(StudentGroup group) {
  RowFigures row{};
  for (int c = 1; c <= classCount; ++c) row.figure[c] = classSize(c, group);
  row.figure[classCount + 1] = yearSize(group);
  return row;
}

RowFigures keyRow(StudentGroup group) {
  RowFigures row{};
  for (int c = 1; c <= classCount; ++c) {
    const ClassStatistics& s = classStatistics[c];
    row.figure[c] = group == StudentGroup::all ? s.keyAverage : s.keyAverageBySex[sexIndex(group)];
  }
  row.figure[classCount + 1] = gradeKeyAverage[groupIndex(group)];
  return row;
}

RowFigures subjectRow(int k, StudentGroup group) {
  RowFigures row{};
  for (int c = 1; c <= classCount; ++c) {
    const ClassStatistics& s = classStatistics[c];
    row.figure[c] =
        group == StudentGroup::all ? s.subjectFigure[k] : s.subjectFigureBySex[k][sexIndex(group)];
  }
  row.figure[classCount + 1] = gradeSubjectFigure[k][groupIndex(group)];
  return row;
}

// The takers' fields of one elective set, in the class record and in the grade figures.
struct ElectiveSet {
  const std::int16_t& count;
  char (*names)[5];
  char (*shortNames)[5];
  std::uint16_t* const& taken;
  std::int16_t (ClassStatistics::*takers)[maxElectives + 1];
  std::int16_t (ClassStatistics::*takersBySex)[maxElectives + 1][2];
  std::int16_t* gradeTakers;
  std::int16_t (*gradeTakersBySex)[2];
};

const ElectiveSet electiveSets[3] = {
    {electiveACount, electiveANames, electiveAShortNames, electiveA,
     &ClassStatistics::electiveATakers, &ClassStatistics::electiveATakersBySex,
     gradeElectiveATakers, gradeElectiveATakersBySex},
    {electiveBCount, electiveBNames, electiveBShortNames, electiveB,
     &ClassStatistics::electiveBTakers, &ClassStatistics::electiveBTakersBySex,
     gradeElectiveBTakers, gradeElectiveBTakersBySex},
    {electiveCCount, electiveCNames, electiveCShortNames, electiveC,
     &ClassStatistics::electiveCTakers, &ClassStatistics::electiveCTakersBySex,
     gradeElectiveCTakers, gradeElectiveCTakersBySex},
};

int listedSetCount() { return hasElectiveC ? 3 : 2; }

RowFigures electiveRow(const ElectiveSet& set, int j, StudentGroup group) {
  RowFigures row{};
  for (int c = 1; c <= classCount; ++c) {
    const ClassStatistics& s = classStatistics[c];
    row.figure[c] =
        group == StudentGroup::all ? (s.*set.takers)[j] : (s.*set.takersBySex)[j][sexIndex(group)];
  }
  row.figure[classCount + 1] =
      group == StudentGroup::all ? set.gradeTakers[j] : set.gradeTakersBySex[j][sexIndex(group)];
  return row;
}

RowFigures optionPlusRow(StudentGroup group) {
  RowFigures row{};
  for (int c = 1; c <= classCount; ++c) {
    const ClassStatistics& s = classStatistics[c];
    row.figure[c] = group == StudentGroup::all ? s.optionPlus : s.optionPlusBySex[sexIndex(group)];
  }
  row.figure[classCount + 1] =
      group == StudentGroup::all ? gradeOptionPlus : gradeOptionPlusBySex[sexIndex(group)];
  return row;
}

RowFigures optionMinusRow(StudentGroup group) {
  RowFigures row{};
  for (int c = 1; c <= classCount; ++c) {
    const ClassStatistics& s = classStatistics[c];
    row.figure[c] =
        group == StudentGroup::all ? s.optionMinus : s.optionMinusBySex[sexIndex(group)];
  }
  row.figure[classCount + 1] =
      group == StudentGroup::all ? gradeOptionMinus : gradeOptionMinusBySex[sexIndex(group)];
  return row;
}

RowFigures oldClassRow(int r, StudentGroup group) {
  RowFigures row{};
  for (int c = 1; c <= classCount; ++c) {
    const ClassStatistics& s = classStatistics[c];
    const std::int16_t* from = group == StudentGroup::all    ? s.fromOldClass
                               : group == StudentGroup::boys ? s.fromOldClassMale
                                                             : s.fromOldClassFemale;
    row.figure[c] = from[r];
  }
  row.figure[classCount + 1] = oldClassTally[r][groupIndex(group)];
  return row;
}

// A whole-number figure is truncated toward zero and written with an integer format.
void writeFigures(FILE* file, const RowFigures& row, const char* cell, const char* last,
                  bool integer) {
  for (int c = 1; c <= classCount + 1; ++c) {
    const char* format = c <= classCount ? cell : last;
    if (integer)
      std::fprintf(file, format, static_cast<int>(row.figure[c]));
    else
      std::fprintf(file, format, row.figure[c]);
  }
}

void writeRow(FILE* file, const RowFormats& formats, const RowFigures& row, bool integer) {
  std::fputs(formats.head, file);
  writeFigures(file, row, formats.cell, formats.last, integer);
}

void writeNamedRow(FILE* file, const RowFormats& formats, const std::string& name,
                   const RowFigures& row, bool integer) {
  std::fprintf(file, formats.head, name.c_str());
  writeFigures(file, row, formats.cell, formats.last, integer);
}

void writeClassHeader(FILE* file, const char* start, const char* cell, const char* end) {
  std::fputs(start, file);
  for (int c = 1; c <= classCount; ++c) std::fprintf(file, cell, classLabel(c));
  std::fputs(end, file);
}

// The furigana of the given name keeps the line feed that ended its data line; it is not
// part of the name.
std::string_view kanaGivenText(int i) {
  std::string_view given = studentText[i].kanaGiven;
  if (!given.empty() && given.back() == '\n') given.remove_suffix(1);
  return given;
}

void writeSubjectValue(FILE* file, int k, double value, const char* real, const char* integer) {
  if (subjectIsInteger[k])
    std::fprintf(file, integer, static_cast<int>(value));
  else
    std::fprintf(file, real, value);
}

void writeListHeader(FILE* file, const ListFormats& formats, TextForm form, bool furigana) {
  const ListHeaderFormats& header = formats.header;
  std::fputs(formats.lineStart, file);
  std::fputs(header.start, file);
  for (int k = 0; k < subjectCount; ++k)
    std::fprintf(file, header.subject, dataText(subjectNames[k], form).c_str());
  for (int set = 0; set < listedSetCount(); ++set)
    for (int j = 1; j <= electiveSets[set].count; ++j)
      std::fprintf(file, header.elective, dataText(electiveSets[set].shortNames[j], form).c_str());
  if (hasOption) std::fputs(header.option, file);
  if (furigana) std::fputs(header.furigana, file);
  std::fputs(header.end, file);
}

void writeListRow(FILE* file, const ListFormats& formats, TextForm form, int c, int i,
                  bool furigana) {
  const ListRowFormats& row = formats.row;
  std::string name = dataText(studentText[i].studentName, form);
  std::fputs(formats.lineStart, file);
  if (row.withOldClass)
    std::fprintf(file, row.start, c, oldClass[i], sex[i], name.c_str(), keyScore[i]);
  else
    std::fprintf(file, row.start, c, sex[i], name.c_str(), keyScore[i]);
  for (int k = 0; k < subjectCount; ++k)
    writeSubjectValue(file, k, subjectScore[subjectSlot(i, k)], row.realSubject,
                      row.integerSubject);
  for (int set = 0; set < listedSetCount(); ++set)
    for (int j = 1; j <= electiveSets[set].count; ++j)
      std::fprintf(file, row.elective, (electiveSets[set].taken[i] & electiveBit[j]) ? 1 : 0);
  if (hasOption) std::fprintf(file, row.option, optionValue[i]);
  if (furigana)
    std::fprintf(file, row.furigana, dataText(studentText[i].kanaFamily, form).c_str(),
                 dataText(kanaGivenText(i), form).c_str());
  std::fputs(row.end, file);
}

bool inGroup(int i, StudentGroup group) {
  return group == StudentGroup::all || sex[i] == sexIndex(group);
}

void writeOldNewTable(FILE* file, const OldNewFormats& formats, StudentGroup group) {
  writeClassHeader(file, formats.headerStart, formats.headerCell, formats.headerEnd);
  for (int r = 1; r <= classCount; ++r) {
    std::fprintf(file, formats.rowStart, classLabel(r));
    writeFigures(file, oldClassRow(r, group), formats.rowCell, formats.rowEnd, true);
  }
  std::fputs(formats.yearStart, file);
  writeFigures(file, countRow(group), formats.yearCell, formats.yearEnd, true);
}

void writeAggregateTable(FILE* file, const AggregateFormats& formats, TextForm form,
                         StudentGroup group) {
  writeClassHeader(file, formats.headerStart, formats.headerCell, formats.headerEnd);
  writeRow(file, formats.counts, countRow(group), true);
  writeRow(file, formats.key, keyRow(group), false);
  for (int k = 0; k < subjectCount; ++k) {
    bool integer = subjectIsInteger[k] != 0;
    writeNamedRow(file, integer ? formats.integerSubject : formats.realSubject,
                  dataText(subjectNames[k], form), subjectRow(k, group), integer);
  }
  for (int set = 0; set < listedSetCount(); ++set)
    for (int j = 1; j <= electiveSets[set].count; ++j)
      writeNamedRow(file, formats.elective, dataText(electiveSets[set].names[j], form),
                    electiveRow(electiveSets[set], j, group), true);
  if (hasOption) {
    writeRow(file, formats.optionPlus, optionPlusRow(group), true);
    writeRow(file, formats.optionMinus, optionMinusRow(group), true);
  }
}

constexpr StudentGroup sectionGroups[3] = {StudentGroup::all, StudentGroup::boys,
                                           StudentGroup::girls};

}  // namespace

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

FILE* createReport(const char* fileName) {
  FILE* file = createDosFile(fileName);
  if (file == nullptr) failCannotCreate(ConsoleRestore::no);
  return file;
}

void closeReport(FILE* file) {
  if (!closeDosFile(file)) failCannotCreate(ConsoleRestore::no);
}

void writeOldNewSection(FILE* file, const SectionTexts& texts, const OldNewFormats& allFormats,
                        const OldNewFormats& bySexFormats) {
  for (StudentGroup group : sectionGroups) {
    std::fputs(texts.before[groupIndex(group)], file);
    writeOldNewTable(file, group == StudentGroup::all ? allFormats : bySexFormats, group);
    std::fputs(texts.after[groupIndex(group)], file);
  }
}

void writeAggregateSection(FILE* file, const SectionTexts& texts,
                           const AggregateFormats& allFormats, const AggregateFormats& bySexFormats,
                           TextForm form) {
  for (StudentGroup group : sectionGroups) {
    std::fputs(texts.before[groupIndex(group)], file);
    writeAggregateTable(file, group == StudentGroup::all ? allFormats : bySexFormats, form, group);
    std::fputs(texts.after[groupIndex(group)], file);
  }
}

int listedElectiveCount() {
  int count = 0;
  for (int set = 0; set < listedSetCount(); ++set) count += electiveSets[set].count;
  return count;
}

void writeClassList(FILE* file, const ListFormats& formats, TextForm form, int c,
                    StudentGroup group, bool furigana) {
  writeListHeader(file, formats, form, furigana);
  for (int i = 1; i <= studentCount; ++i)
    if (newClass[i] == c && inGroup(i, group)) writeListRow(file, formats, form, c, i, furigana);
}
