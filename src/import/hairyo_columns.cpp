/*
 * Reads 配慮 cells into students and marks. A list cell is folded in width, its 、 become commas, and
 * it is cut at blanks and commas; each part must then be digits, a minus and digits to its very
 * end. The first part that fails stops the reading.
 */
#include "import/hairyo_columns.h"

#include <algorithm>

#include "import/sheet_cells.h"

namespace {

// The digits at the front of text, at most four; -1 when there are none or more.
int frontNumber(std::string_view& text) {
  int value = 0;
  int digits = 0;
  while (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    // A fifth digit fails even after leading zeros, so value never passes 9999 and cannot
    // overflow.
    if (++digits > 4) return -1;
    value = value * 10 + (text[0] - '0');
    text.remove_prefix(1);
  }
  return digits == 0 ? -1 : value;
}

bool readStudentName(std::string_view text, StudentName& name) {
  name.oldClass = frontNumber(text);
  if (name.oldClass < 0 || !text.starts_with('-')) return false;
  text.remove_prefix(1);
  name.number = frontNumber(text);
  return name.number >= 0 && text.empty();
}

}  // namespace

bool readStudentNames(std::string_view utf8Cell, std::vector<StudentName>& names,
                      std::string& wrong) {
  // 、 parts a list as a comma does; it is the one separator widthFolded leaves.
  std::string text;
  std::string folded = widthFolded(utf8Cell);
  for (std::size_t at = 0; at < folded.size();) {
    std::size_t mark = std::min(folded.find("、", at), folded.size());
    text.append(folded, at, mark - at);
    if (mark < folded.size()) text.push_back(',');
    // Without another 、, mark is the folded size, so at passes it and the loop ends.
    at = mark + std::string_view("、").size();
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(" \t,", start);
    if (end == std::string::npos) end = text.size();
    std::string_view part = std::string_view(text).substr(start, end - start);
    start = end + 1;
    // A comma with a blank after it, as in "1-01, 1-02", leaves an empty part.
    if (part.empty()) continue;
    StudentName name;
    if (!readStudentName(part, name)) {
      // The students read before this part stay in names.
      wrong = part;
      return false;
    }
    names.push_back(name);
  }
  return true;
}

bool hasMark(std::string_view utf8Cell) {
  std::string text = widthFolded(trimmed(utf8Cell));
  return !(text.empty() || text == "0" || text == "×");
}

std::string hairyoFileBeside(const std::string& dataFile) {
  std::size_t slash = dataFile.find_last_of('/');
  // slash + 1 keeps the slash: data/HARUNIWA.DAT gives data/HAIRYO.DEF.
  return (slash == std::string::npos ? std::string() : dataFile.substr(0, slash + 1)) +
         "HAIRYO.DEF";
}
