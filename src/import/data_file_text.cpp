#include "import/data_file_text.h"

#include <cstdio>

#include "console/labels.h"
#include "console/sjis.h"
#include "import/sheet_cells.h"
#include "platform/text_encoding.h"
#include "students/elective_sets.h"
#include "students/line_fields.h"

namespace {

constexpr std::size_t nameRoom = 14;
// The reader takes at most 299 bytes a line, the line feed included.
constexpr std::size_t longestLine = lineBufferSize - 2;
// Room for the source name in the comment line, so that the line is never read in pieces:
// a piece would be taken for a line of its own.
constexpr std::size_t sourceNameRoom = 200;

// The file name fit for a comment line: CP932, no control byte, short enough.
std::string commentName(std::string_view sourceName) {
  std::string name = utf8ToCp932(sourceName);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  name.resize(cp932CutLength(name, sourceNameRoom));
  return name;
}

std::string nameLine(char marker, const std::vector<std::string>& names) {
  std::string line(1, marker);
  for (const std::string& name : names) line += " " + name;
  return line;
}

void appendLine(std::string& text, const std::string& line) { text += line + "\r\n"; }

void appendNameLine(std::string& text, const std::string& line, const char* what,
                    ImportFaults& faults) {
  if (line.size() > longestLine)
    faults.inFile(std::string(what) + "の名前が長すぎます。一行に合わせて " +
                  std::to_string(line.size()) + " バイトあり、" + std::to_string(longestLine) +
                  " バイトまでしか読めません。名前を短くして下さい。");
  appendLine(text, line);
}

// A blank, then the text right-aligned in width columns.
void appendField(std::string& line, const std::string& text, std::size_t width) {
  line.push_back(' ');
  if (text.size() < width) line.append(width - text.size(), ' ');
  line.append(text);
}

std::string studentLine(const YearGroupSheet& sheet, const SheetStudent& s) {
  char fixed[64];
  std::snprintf(fixed, sizeof fixed, "$ %d %2d %d ", s.oldClass, s.number, s.sex);
  std::string line = fixed;
  line.append(s.name).append(nameRoom - s.name.size(), ' ');
  appendField(line, twoDecimalText(s.key), 6);
  for (long score : s.scores) appendField(line, shortScoreText(score), 6);
  for (int set = 0; set < electiveSetCount; ++set)
    for (std::size_t j = 1; j <= sheet.electiveNames[set].size(); ++j)
      appendField(line, (s.electives[set] >> j) & 1 ? "1" : "0", 1);
  if (sheet.hasOption) appendField(line, std::to_string(s.option), 2);
  if (sheet.hasKana) {
    appendField(line, s.kanaFamily, 0);
    appendField(line, s.kanaGiven, 0);
  }
  return line;
}

}  // namespace

std::string dataFileText(const YearGroupSheet& sheet, std::string_view sourceName,
                         ImportFaults& faults) {
  std::string text;
  appendLine(text, std::string("% 『はるのにわ』 "_sj) + versionText + " " +
                       commentName(sourceName) + " から作成"_sj);
  if (sheet.hasKana) appendLine(text, "^");
  if (sheet.hasOption) appendLine(text, "!");
  static const char* const setNames[electiveSetCount] = {"選択科目 A", "選択科目 B", "選択科目 C"};
  for (int set = 0; set < electiveSetCount; ++set) {
    if (set == 2 && !sheet.hasElectiveC) continue;  // set C is optional
    appendNameLine(text, nameLine(electiveSets[set].marker, sheet.electiveNames[set]),
                   setNames[set], faults);
  }
  appendNameLine(text, "# 組 番 性 氏名 キー"_sj + nameLine(' ', sheet.subjectNames).substr(1),
                 "科目", faults);
  for (const SheetStudent& s : sheet.students) appendLine(text, studentLine(sheet, s));
  return text;
}
