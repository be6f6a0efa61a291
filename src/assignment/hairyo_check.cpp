/*
 * Judges conditions against an array that gives the class of each table row. Every lookup goes
 * through classOfMember, which turns a lost row or an invalid class into 0. hairyoConditionMet
 * refuses empty and partly placed conditions first, so the helpers for each kind can count on real
 * classes. The member rows must be up to date with the table's present order.
 */
#include "assignment/hairyo_check.h"

namespace {

int classOfMember(const HairyoMember& member, const std::int16_t* classOf) {
  // The row is checked before it is used as an index; a member that could not be located has row
  // 0.
  if (member.student < 1 || member.student > studentCount) return 0;
  int c = classOf[member.student];
  return c >= 1 && c <= classCount ? c : 0;
}

bool allPlaced(const HairyoCondition& condition, const std::int16_t* classOf) {
  for (const HairyoMember& m : condition.members)
    if (classOfMember(m, classOf) == 0) return false;
  return true;
}

// Relies on allPlaced having passed: two members without a class would both fall in slot 0 and
// look like classmates.
bool noTwoShareAClass(const HairyoCondition& condition, const std::int16_t* classOf) {
  bool taken[maxClasses + 1] = {};
  for (const HairyoMember& m : condition.members) {
    int c = classOfMember(m, classOf);
    if (taken[c]) return false;
    taken[c] = true;
  }
  return true;
}

bool allInOneClass(const HairyoCondition& condition, const std::int16_t* classOf) {
  int first = classOfMember(condition.members.front(), classOf);
  for (const HairyoMember& m : condition.members)
    if (classOfMember(m, classOf) != first) return false;
  return true;
}

// Four marked students over three classes allow 1 or 2 in each, so counts of 2, 1, 1 pass and 3,
// 1, 0 fail.
bool spreadEvenly(const HairyoCondition& condition, const std::int16_t* classOf) {
  int counts[maxClasses + 1];
  hairyoMarkCounts(condition, classOf, counts);
  for (int c = 1; c <= classCount; ++c)
    if (counts[c] < hairyoMarkFloor(condition) || counts[c] > hairyoMarkCeiling(condition))
      return false;
  return true;
}

}  // namespace

bool hairyoConditionMet(const HairyoCondition& condition, const std::int16_t* classOf) {
  if (condition.members.empty() || !allPlaced(condition, classOf)) return false;
  switch (condition.kind) {
    case HairyoKind::apart:
      return noTwoShareAClass(condition, classOf);
    case HairyoKind::together:
      return allInOneClass(condition, classOf);
    case HairyoKind::fixed:
      return classOfMember(condition.members.front(), classOf) == condition.fixedClass;
    case HairyoKind::mark:
      return spreadEvenly(condition, classOf);
  }
  return false;
}

void hairyoMarkCounts(const HairyoCondition& condition, const std::int16_t* classOf,
                      int counts[maxClasses + 1]) {
  // Clears every slot, so the caller need not; slot 0 then collects members without a class.
  for (int c = 0; c <= maxClasses; ++c) counts[c] = 0;
  for (const HairyoMember& m : condition.members) ++counts[classOfMember(m, classOf)];
}

int hairyoMarkFloor(const HairyoCondition& condition) {
  int n = static_cast<int>(condition.members.size());
  return classCount > 0 ? n / classCount : 0;
}

int hairyoMarkCeiling(const HairyoCondition& condition) {
  int n = static_cast<int>(condition.members.size());
  // Rounds up in whole numbers: 7 over 3 classes gives 9 / 3 = 3, while 6 gives 8 / 3 = 2, equal
  // to the floor.
  return classCount > 0 ? (n + classCount - 1) / classCount : 0;
}

bool hairyoFixedStudent(int student) {
  // Reads the first member unasked, so a stored fixed condition must have one.
  for (const HairyoCondition& c : hairyo.conditions)
    if (c.kind == HairyoKind::fixed && c.members.front().student == student) return true;
  return false;
}

int hairyoUnmetCount(const std::int16_t* classOf) {
  int unmet = 0;
  for (const HairyoCondition& c : hairyo.conditions)
    if (!hairyoConditionMet(c, classOf)) ++unmet;
  return unmet;
}
