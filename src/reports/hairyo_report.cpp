/*
 * Writes one line for each condition in hairyo, in stored order, between a title and a closing
 * count of those met and not met. writeHairyoReport judges each condition against the shared
 * newClass and hands the answer to writeCondition, which adds the members or, for a mark, its
 * counts by class. The conditions, student table and newClass must be filled before the call.
 */
#include "reports/hairyo_report.h"

#include <cstdio>

#include "assignment/hairyo_check.h"
#include "assignment/hairyo_file.h"
#include "console/sjis.h"
#include "reports/report_content.h"
#include "students/student_table.h"

namespace {

// 組-番 氏名 新組; a student no longer in the table has neither name nor class.
void writeMember(FILE* file, const HairyoMember& member) {
  // This range check guards both table lookups below; student numbers start at 1.
  bool inTable = member.student >= 1 && member.student <= studentCount;
  std::fprintf(file, " %d-%02d %s %d", member.oldClass, member.oldNumber,
               inTable ? studentText[member.student].studentName : "?",
               inTable ? newClass[member.student] : 0);
}

void writeCondition(FILE* file, const HairyoCondition& condition, bool met) {
  std::fprintf(file, "%d %s %s", condition.lineNumber, hairyoKindWord(condition.kind),
               met ? "○"_sj : "×"_sj);
  if (condition.kind == HairyoKind::mark) {
    // Indexed by class number from 1, hence the extra element; slot 0 is not printed.
    int counts[maxClasses + 1];
    hairyoMarkCounts(condition, newClass, counts);
    std::fprintf(file, " %s", condition.markName.c_str());
    for (int c = 1; c <= classCount; ++c) std::fprintf(file, " %d:%d", c, counts[c]);
  } else {
    for (const HairyoMember& member : condition.members) writeMember(file, member);
  }
  // The class a fixed student belongs in, so that a × says where to put it.
  if (condition.kind == HairyoKind::fixed)
    std::fprintf(file, " %s:%d", "固定先"_sj, condition.fixedClass);
  std::fputs("\n", file);
}

}  // namespace

bool writeHairyoReport(const char* fileName) {
  FILE* file = createReport(fileName);
  if (file == nullptr) return false;
  std::fputs("配慮の確認\n"_sj, file);
  int met = 0;
  for (const HairyoCondition& condition : hairyo.conditions) {
    bool conditionMet = hairyoConditionMet(condition, newClass);
    met += conditionMet ? 1 : 0;
    writeCondition(file, condition, conditionMet);
  }
  // The second count is the remainder, so the two add up to the number of conditions.
  std::fprintf(file, "%s %s %d %s %d\n", "計"_sj, "○"_sj, met, "×"_sj,
               static_cast<int>(hairyo.conditions.size()) - met);
  return closeReport(file);
}
