/*
 * Draws students from a seeded generator, builds and deals the table, then draws marks, pairs and
 * fixed classes over its rows. One generator serves all of it, so a draw added, removed or moved
 * changes everything drawn after it for the same seed. The table must stand before the requests
 * are made, because each member takes its old class and number from a table row.
 */
#include "support/hairyo_year_group.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"
#include "support/table_fixture.h"

namespace {

// Twelve uniform draws less six: close to a standard normal, and the same on every machine
// (the standard distributions are not).
double normal(std::mt19937& random) {
  // Each draw divided by 2^32 lies in [0, 1) with variance 1/12, so twelve of them give variance 1
  // and the result stays within -6 and 6.
  double sum = 0;
  for (int k = 0; k < 12; ++k) sum += random() / 4294967296.0;
  return sum - 6;
}

double schoolScore(double centred) {
  // Mean 60, spread 15, rounded to a whole mark and then clamped: 1.2 gives 78.5 and so 78, while
  // 3 gives 105 and so 100.
  return std::clamp(static_cast<double>(static_cast<int>(60 + 15 * centred + 0.5)), 0.0, 100.0);
}

std::vector<FixtureStudent> drawStudents(const HairyoYearGroup& group, std::mt19937& random) {
  std::vector<FixtureStudent> students;
  for (int s = 0; s < group.students; ++s) {
    FixtureStudent student;
    // Students go round the classes in turn: with 10 classes, s = 23 is class 4, number 3.
    student.oldClass = s % group.classes + 1;
    student.oldNumber = s / group.classes + 1;
    student.sex = static_cast<int>(random() % 2);
    double ability = normal(random);
    for (int k = 0; k < maxSubjects; ++k) {
      double own = normal(random);
      // The squares of 0.75 and 0.66 add up to about 1, so both models spread the scores alike.
      // Ability is drawn in either model, which keeps the number of draws equal.
      double centred = group.scores == ScoreModel::realistic ? 0.75 * ability + 0.66 * own : own;
      student.scores.push_back(schoolScore(centred));
    }
    student.key = (student.scores[0] + student.scores[1] + student.scores[2] + student.scores[3] +
                   student.scores[4]) /
                  5;
    students.push_back(student);
  }
  return students;
}

void dealAsANewAssignment() {
  // The order is fixed: loadRankFile takes the KOUTEN3.DAT named to bindGroups, so it comes last.
  rankStudents("KOUTEN1.DAT");
  dealIntoGroups("KOUTEN2.DAT");
  bindGroups("KOUTEN3.DAT");
  loadRankFile("KOUTEN3.DAT");
}

HairyoMember memberOf(int row) { return {oldClass[row], oldNumber[row], row}; }

HairyoCondition line(HairyoKind kind, std::vector<int> rows) {
  HairyoCondition condition{kind, 0, {}, 0, {}};
  for (int row : rows) condition.members.push_back(memberOf(row));
  return condition;
}

}  // namespace

HairyoYearGroup scaledYearGroup(int students, int classes, ScoreModel scores) {
  HairyoYearGroup group;
  group.students = students;
  group.classes = classes;
  group.scores = scores;
  // Multiplying first keeps the integer division useful: 225 students give 50, 16 and 5, where 225
  // / 450 alone would be 0. The number of marks is not scaled.
  group.apartPairs = 100 * students / 450;
  group.togetherPairs = 33 * students / 450;
  group.fixedLines = 10 * students / 450;
  return group;
}

HairyoFile buildHairyoYearGroup(const HairyoYearGroup& group) {
  std::mt19937 random(group.seed);
  TableLayout layout;
  layout.classes = group.classes;
  layout.subjects.clear();
  for (int k = 1; k <= maxSubjects; ++k) layout.subjects.push_back("科" + std::to_string(k));
  buildStudentTable(layout, drawStudents(group, random));
  dealAsANewAssignment();

  int n = studentCount;
  auto draw = [&] { return static_cast<int>(random() % n) + 1; };
  HairyoFile file;
  file.present = true;
  for (int m = 1; m <= group.marks; ++m) {
    std::vector<int> rows;
    for (int s = 1; s <= n; ++s)
      if (random() % 10 == 0) rows.push_back(s);
    HairyoCondition mark = line(HairyoKind::mark, rows);
    mark.markName = utf8ToCp932("印" + std::to_string(m));
    file.conditions.push_back(mark);
  }
  // Each student's 一緒 partner (0 for none) and fixed class, to keep the requests consistent.
  std::vector<int> partner(n + 1, 0), fixedTo(n + 1, 0);
  // Only an accepted pair is counted, so togetherPairs must not exceed half the students, or the
  // loop never ends.
  for (int made = 0; made < group.togetherPairs;) {
    int a = draw(), b = draw();
    if (a == b || partner[a] || partner[b]) continue;
    partner[a] = b;
    partner[b] = a;
    file.conditions.push_back(line(HairyoKind::together, {a, b}));
    ++made;
  }
  for (int made = 0; made < group.fixedLines;) {
    int a = draw(), cls = static_cast<int>(random() % group.classes) + 1;
    // A student whose partner is already fixed is passed over too, so a pair never gets two
    // classes.
    if (fixedTo[a] || (partner[a] && fixedTo[partner[a]])) continue;
    fixedTo[a] = cls;
    HairyoCondition fixed = line(HairyoKind::fixed, {a});
    fixed.fixedClass = cls;
    file.conditions.push_back(fixed);
    ++made;
  }
  // Without a partner this reads fixedTo[0], which stays 0 and so means no class.
  auto fixedClassOf = [&](int s) { return fixedTo[s] ? fixedTo[s] : fixedTo[partner[s]]; };
  std::set<std::pair<int, int>> apart;
  for (int made = 0; made < group.apartPairs;) {
    int a = draw(), b = draw();
    // Pairs are stored smaller row first, so 7 with 3 is recognised as 3 with 7.
    if (a == b || partner[a] == b || apart.count({std::min(a, b), std::max(a, b)})) continue;
    // Two students bound for the same fixed class, directly or through a partner, cannot be asked
    // to be apart.
    if (fixedClassOf(a) != 0 && fixedClassOf(a) == fixedClassOf(b)) continue;
    apart.insert({std::min(a, b), std::max(a, b)});
    file.conditions.push_back(line(HairyoKind::apart, {a, b}));
    ++made;
  }
  for (std::size_t k = 0; k < file.conditions.size(); ++k)
    file.conditions[k].lineNumber = static_cast<int>(k) + 1;
  return file;
}
