/*
 * Reads the request file into hairyo and reports what is wrong with it. Bytes become CP932 lines,
 * lines become fields, and readCondition turns each into a condition with its students looked up
 * in the table; checkAcrossLines then compares the lines with one another. A single fault discards
 * all conditions, so hairyo holds either the whole file or nothing. The student table and
 * classCount must be loaded first, and locateHairyoMembers must run whenever the table's order has
 * changed.
 */
#include "assignment/hairyo_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <system_error>

#include "console/sjis.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"

HairyoFile hairyo;

namespace {

// Counted in bytes, so four double-byte characters fill it.
constexpr std::size_t markNameLimit = 8;

// One line's fields: separated by ASCII blanks, tabs or the full-width blank, read a CP932
// character at a time so that a trail byte is never taken for a separator.
std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  std::size_t i = 0;
  while (i < line.size()) {
    unsigned char b = static_cast<unsigned char>(line[i]);
    // A lead byte that ends the line has no partner and is taken as a single byte, which keeps the
    // step inside the line.
    std::size_t width = isLeadByte(b) && i + 1 < line.size() ? 2 : 1;
    // Looking for the byte pair without regard to characters would also match a trail byte 0x81
    // followed by an ASCII @.
    bool blank = b == ' ' || b == '\t' || (width == 2 && line.substr(i, 2) == "\x81\x40");
    if (blank) {
      // Blanks in a row or at the start of the line produce no empty fields.
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field.append(line.substr(i, width));
    }
    i += width;
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

// A run of ASCII or full-width digits at the front of text, at most four of them; the value,
// or -1 when text does not start with a digit or the run is longer.
int readDigits(std::string_view& text) {
  // Digits are removed from the caller's view as they are read, so "3-12" returns 3 and leaves
  // "-12" for the next step. Both widths may be mixed in one number.
  int value = 0;
  int digits = 0;
  for (;;) {
    int digit;
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
      digit = text[0] - '0';
      text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '\x82' && text[1] >= '\x4F' && text[1] <= '\x58') {
      // CP932 places the full-width digits at 82 4F to 82 58, so the second byte less 4F is the
      // value.
      digit = text[1] - '\x4F';
      text.remove_prefix(2);
    } else {
      break;
    }
    // Four digits keep the value at 9999 or less, which fits the 16-bit fields of HairyoMember.
    if (++digits > 4) return -1;
    value = value * 10 + digit;
  }
  return digits == 0 ? -1 : value;
}

// A number standing alone in the field (a 固定 line's class), -1 when it is no number.
int fieldNumber(std::string_view field) {
  int value = readDigits(field);
  // Anything left after the digits spoils the field: "2" gives 2, "2x" gives -1.
  return field.empty() ? value : -1;
}

// 組-番 with an ASCII or a full-width minus between the two numbers.
bool parseStudent(std::string_view field, HairyoMember& member) {
  int oldClassNumber = readDigits(field);
  if (oldClassNumber < 0) return false;
  if (field.starts_with('-')) {
    field.remove_prefix(1);
  } else if (field.starts_with("\x81\x7C")) {
    field.remove_prefix(2);
  } else {
    return false;
  }
  int number = readDigits(field);
  if (number < 0 || !field.empty()) return false;
  // The row stays 0 until rowsOf has searched the table.
  member = {static_cast<std::int16_t>(oldClassNumber), static_cast<std::int16_t>(number), 0};
  return true;
}

// Rows of the table that hold the student, and the first of them.
int rowsOf(const HairyoMember& member, int& first) {
  int rows = 0;
  first = 0;
  // Searches on after the first match, because the caller must tell one row from several; with no
  // match first is 0.
  for (int s = 1; s <= studentCount; ++s) {
    if (oldClass[s] != member.oldClass || oldNumber[s] != member.oldNumber) continue;
    if (rows++ == 0) first = s;
  }
  return rows;
}

std::string namesOf(const HairyoMember& member) {
  std::string names;
  for (int s = 1; s <= studentCount; ++s) {
    if (oldClass[s] != member.oldClass || oldNumber[s] != member.oldNumber) continue;
    if (!names.empty()) names += "、"_sj;
    names += studentText[s].studentName;
  }
  return names;
}

// Carries what every fault of one line has in common, and adds to the list shared by all lines.
struct LineReader {
  int lineNumber;
  std::string line;
  std::vector<HairyoFault>& faults;

  void fault(HairyoFaultKind kind, std::string subject = {}, std::string other = {}, int number = 0,
             int otherLine = 0) {
    faults.push_back(
        {lineNumber, line, kind, std::move(subject), std::move(other), number, otherLine});
  }
};

// The students of fields[from ..]; false when one of them is faulty (each fault is noted).
bool readMembers(LineReader& reader, const std::vector<std::string>& fields, std::size_t from,
                 std::size_t to, HairyoCondition& condition) {
  bool good = true;
  // A faulty student is left out but the loop goes on, so that one reading reports every fault in
  // the line.
  for (std::size_t f = from; f < to; ++f) {
    HairyoMember member;
    if (!parseStudent(fields[f], member)) {
      reader.fault(HairyoFaultKind::badStudent, fields[f]);
      good = false;
      continue;
    }
    int rows = rowsOf(member, member.student);
    if (rows == 0) {
      reader.fault(HairyoFaultKind::notInData, fields[f]);
      good = false;
      continue;
    }
    // Old class and number are the only key to a student; when several rows share them, the fault
    // lists the names, as the line cannot tell which is meant.
    if (rows > 1) {
      reader.fault(HairyoFaultKind::sharedInData, fields[f], namesOf(member));
      good = false;
      continue;
    }
    bool again = false;
    // Compares rows rather than text, so 3-5 and 3-05 are recognised as the same student.
    for (const HairyoMember& earlier : condition.members)
      again |= earlier.student == member.student;
    if (again) {
      reader.fault(HairyoFaultKind::twiceInLine, fields[f]);
      good = false;
      continue;
    }
    condition.members.push_back(member);
  }
  return good;
}

// Compares with hairyoKindWord, so each word is spelled in one place; kind is left alone when
// nothing matches.
bool kindOfWord(const std::string& word, HairyoKind& kind) {
  for (HairyoKind k :
       {HairyoKind::apart, HairyoKind::together, HairyoKind::fixed, HairyoKind::mark}) {
    if (word != hairyoKindWord(k)) continue;
    kind = k;
    return true;
  }
  return false;
}

// One line that is neither blank nor a comment; false when it has a fault.
bool readCondition(LineReader& reader, const std::vector<std::string>& fields,
                   HairyoCondition& condition) {
  condition = {HairyoKind::apart, reader.lineNumber, {}, 0, {}};
  if (!kindOfWord(fields[0], condition.kind)) {
    reader.fault(HairyoFaultKind::unknownKind, fields[0]);
    return false;
  }
  std::size_t first = 1;
  std::size_t end = fields.size();
  // A pair is the least that can be kept apart or together; a mark or a fixed line needs one
  // student.
  std::size_t needed = 2;
  bool good = true;
  if (condition.kind == HairyoKind::mark) {
    needed = 1;
    HairyoMember unused;
    // A student where the name should stand is a name left out, not a mark called 3-12.
    if (fields.size() < 2 || parseStudent(fields[1], unused)) {
      reader.fault(HairyoFaultKind::markNameMissing);
      if (fields.size() < 2) return false;
      // Here first stays 1, so the field where the name should be is still checked as a student
      // along with the rest.
      good = false;
    } else {
      condition.markName = fields[1];
      if (condition.markName.size() > markNameLimit) {
        reader.fault(HairyoFaultKind::markNameTooLong, fields[1]);
        good = false;
      }
      first = 2;
    }
  } else if (condition.kind == HairyoKind::fixed) {
    needed = 1;
    // A fixed line has one student, then the class; the limit keeps the class from being read as a
    // second student.
    end = std::min<std::size_t>(fields.size(), 2);
  }
  // Written with &= so that the students are read, and their faults noted, even when the line has
  // already failed.
  good &= readMembers(reader, fields, first, end, condition);
  // Counts the fields written, not the students accepted, so a misspelt student is not reported a
  // second time as one too few.
  std::size_t named = end > first ? end - first : 0;
  if (named < needed) {
    reader.fault(HairyoFaultKind::tooFewStudents, fields[0], {}, static_cast<int>(needed));
    return false;
  }
  // More students than classes can never all be apart: four names with three classes fail whatever
  // the assignment.
  if (condition.kind == HairyoKind::apart && named > static_cast<std::size_t>(classCount)) {
    reader.fault(HairyoFaultKind::tooManyApart, {}, {}, static_cast<int>(named));
    good = false;
  }
  if (condition.kind == HairyoKind::fixed) {
    if (fields.size() < 3) {
      reader.fault(HairyoFaultKind::missingClass);
      return false;
    }
    condition.fixedClass = fieldNumber(fields[2]);
    // Also catches the -1 that fieldNumber returns for text that is no number.
    if (condition.fixedClass < 1 || condition.fixedClass > classCount) {
      reader.fault(HairyoFaultKind::badClass, fields[2], {}, classCount);
      good = false;
    }
    if (fields.size() > 3) {
      reader.fault(HairyoFaultKind::extraField, fields[3]);
      good = false;
    }
  }
  return good;
}

std::string memberText(const HairyoMember& member) {
  char text[16];
  // The number gets at least two digits: class 3, number 5 becomes 3-05.
  std::snprintf(text, sizeof text, "%d-%02d", member.oldClass, member.oldNumber);
  return text;
}

// The 一緒 lines joined into groups: students of two lines that share one are one group.
struct TogetherGroups {
  // One slot for each table row, pointing towards the root of its group; a row that points to
  // itself is a root.
  std::vector<int> parent;

  explicit TogetherGroups(const std::vector<HairyoCondition>& conditions) : parent(studentSlots) {
    std::iota(parent.begin(), parent.end(), 0);
    for (const HairyoCondition& c : conditions) {
      if (c.kind != HairyoKind::together) continue;
      // Hangs each member's root under that of the line's first member. Lines {1, 2} and {2, 3}
      // leave 1 as the root of all three.
      for (const HairyoMember& m : c.members) parent[root(m.student)] = root(c.members[0].student);
    }
  }
  // Points each row it passes at its grandparent, which shortens the path for later calls without
  // changing any root.
  int root(int s) {
    while (parent[s] != s) s = parent[s] = parent[parent[s]];
    return s;
  }
};

// What no single line shows: a student fixed twice, a 一緒 group fixed to two classes, and
// two students of one 一緒 group in one 離す line.
void checkAcrossLines(const std::vector<HairyoCondition>& conditions,
                      std::vector<HairyoFault>& faults, const std::vector<std::string>& lines) {
  TogetherGroups groups(conditions);
  // The first fixed line seen for each row, and below for each group under its root. The pointers
  // lead into conditions, which must not change while they are in use.
  std::vector<const HairyoCondition*> fixedOfRow(studentSlots, nullptr);
  std::vector<const HairyoCondition*> fixedOfGroup(studentSlots, nullptr);
  for (const HairyoCondition& c : conditions) {
    // Line numbers index lines directly because splitLines puts a filler in slot 0.
    LineReader reader{c.lineNumber, lines[c.lineNumber], faults};
    if (c.kind == HairyoKind::fixed) {
      const HairyoMember& m = c.members[0];
      // References to the table slots, so that the assignments further down record this line for
      // later ones.
      const HairyoCondition*& same = fixedOfRow[m.student];
      const HairyoCondition*& group = fixedOfGroup[groups.root(m.student)];
      // Fixing a student again to the same class is no fault. With 1 and 2 together, 1 fixed to
      // class 1 and 2 to class 2, the row test finds nothing and the group test reports student 2
      // against student 1.
      if (same != nullptr && same->fixedClass != c.fixedClass) {
        reader.fault(HairyoFaultKind::fixedTwice, memberText(m), {}, same->fixedClass,
                     same->lineNumber);
      } else if (group != nullptr && group->fixedClass != c.fixedClass &&
                 group->members[0].student != m.student) {
        reader.fault(HairyoFaultKind::togetherFixedApart, memberText(m),
                     memberText(group->members[0]), group->fixedClass, group->lineNumber);
      }
      // The earliest line stays in the slot, so later conflicts all refer to it.
      if (same == nullptr) same = &c;
      if (group == nullptr) group = &c;
    }
    if (c.kind == HairyoKind::apart) {
      // Tests each pair once by root, so students joined only through a chain of lines are found
      // too.
      for (std::size_t i = 0; i < c.members.size(); ++i)
        for (std::size_t j = i + 1; j < c.members.size(); ++j)
          if (groups.root(c.members[i].student) == groups.root(c.members[j].student))
            reader.fault(HairyoFaultKind::apartTogether, memberText(c.members[i]),
                         memberText(c.members[j]));
    }
  }
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines{""};  // line numbers count from 1
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // Leaves after a last line without a newline; a text that ends in one adds no empty line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A blank line has no fields, and this test comes first because fields[0] would not exist.
bool isComment(const std::vector<std::string>& fields) {
  return fields.empty() || fields[0].starts_with('%');
}

}  // namespace

const char* hairyoKindWord(HairyoKind kind) {
  switch (kind) {
    case HairyoKind::apart:
      return "離す"_sj;
    case HairyoKind::together:
      return "一緒"_sj;
    case HairyoKind::fixed:
      return "固定"_sj;
    case HairyoKind::mark:
      return "印"_sj;
  }
  return "";
}

void readHairyoText(std::string_view bytes, HairyoFile& file, std::vector<HairyoFault>& faults) {
  file = {};
  faults.clear();
  // A Ctrl-Z ends a text file, as it did for the old runtime.
  bytes = bytes.substr(0, bytes.find('\x1A'));
  // Converted before splitting, since the separators, digits and kind words are all compared as
  // CP932 bytes.
  std::vector<std::string> lines = splitLines(outsideTextToCp932(bytes));
  bool good = true;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string> fields = splitFields(lines[n]);
    if (isComment(fields)) continue;
    LineReader reader{static_cast<int>(n), lines[n], faults};
    HairyoCondition condition;
    if (readCondition(reader, fields, condition))
      file.conditions.push_back(std::move(condition));
    else
      good = false;
  }
  // Runs even after faulty lines, on the conditions that were accepted, so conflicts among those
  // are reported in the same pass.
  checkAcrossLines(file.conditions, faults, lines);
  if (!good || !faults.empty()) {
    file.conditions.clear();
    // Faults across lines were added after those of single lines; the stable sort brings them into
    // line order and keeps the order of finding within a line.
    std::stable_sort(faults.begin(), faults.end(), [](const HairyoFault& a, const HairyoFault& b) {
      return a.lineNumber < b.lineNumber;
    });
    return;
  }
  // Set for a file with only comments too: it is present, with no conditions.
  file.present = true;
}

HairyoReadStatus loadHairyoFile(const char* name, std::vector<HairyoFault>& faults) {
  // Emptied before the file is opened, so a missing or unreadable file leaves no conditions from
  // an earlier load.
  hairyo = {};
  faults.clear();
  FILE* input = std::fopen(name, "rb");
  if (input == nullptr) {
    std::error_code error;
    // A file that exists but cannot be opened is a fault, not an absence. The error_code form does
    // not throw; if the query itself fails it returns false, and the file counts as absent.
    if (!std::filesystem::exists(name, error)) return HairyoReadStatus::absent;
    faults.push_back({0, {}, HairyoFaultKind::cannotRead, {}, {}, 0, 0});
    return HairyoReadStatus::faulty;
  }
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, input)) > 0;)
    bytes.append(buffer, n);
  // fread returns 0 both at the end and on an error, so the stream is asked which it was before it
  // is closed.
  bool readFailed = std::ferror(input) != 0;
  std::fclose(input);
  if (readFailed) {
    faults.push_back({0, {}, HairyoFaultKind::cannotRead, {}, {}, 0, 0});
    return HairyoReadStatus::faulty;
  }
  readHairyoText(bytes, hairyo, faults);
  return faults.empty() ? HairyoReadStatus::ok : HairyoReadStatus::faulty;
}

// Searches again by old class and number. A member found in no row or in several gets row 0, which
// the check treats as having no class, so its condition counts as unmet instead of being judged on
// the wrong student.
void locateHairyoMembers() {
  for (HairyoCondition& c : hairyo.conditions)
    for (HairyoMember& m : c.members)
      if (rowsOf(m, m.student) != 1) m.student = 0;
}
