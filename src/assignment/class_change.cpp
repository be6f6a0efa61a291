/*
 * Changes students' classes and replays unsaved changes. Both go through changeStudentClass, which
 * sets newClass and journals the step; restoreSteps first tries the whole list on a copy.
 */
#include "assignment/class_change.h"

#include <cstdint>
#include <vector>

#include "assignment/rank_file.h"
#include "students/classes_at_load.h"
#include "students/student_table.h"

namespace {

// The first match wins; 0 can mean none because students are numbered from 1.
int studentNamed(const JournalStep& step) {
  for (int s = 1; s <= studentCount; ++s)
    if (oldClass[s] == step.oldClass && oldNumber[s] == step.oldNumber &&
        step.name == studentText[s].studentName)
      return s;
  return 0;
}

}  // namespace

void takeClassesAtLoad(const char* rankFile) {
  rememberClassesAtLoad();
  journalLoaded(rankFile);
}

void changeStudentClass(int student, int to) {
  int from = newClass[student];
  if (to == from) return;
  newClass[student] = static_cast<std::int16_t>(to);
  journalClassStep(student, from, to);
}

RestoreResult restoreSteps(const UnsavedSteps& unsaved, const char* loadedFile,
                           const JournalStep*& failed) {
  failed = nullptr;
  if (unsaved.rankFile != loadedFile) return RestoreResult::madeOnAnotherFile;
  // The copy lets steps build on each other: after 1 to 2, a step 2 to 3 for the same student
  // fits, though newClass still says 1.
  std::vector<std::int16_t> classes(newClass, newClass + studentCount + 1);
  std::vector<int> students;
  for (const JournalStep& step : unsaved.steps) {
    // Points into unsaved.steps, so it is good only while unsaved lives.
    failed = &step;
    int s = studentNamed(step);
    if (s == 0) return RestoreResult::studentNotFound;
    if (classes[s] != step.from || step.to < 1 || step.to > classCount)
      return RestoreResult::classDiffers;
    classes[s] = static_cast<std::int16_t>(step.to);
    students.push_back(s);
  }
  failed = nullptr;
  // Replayed steps are journalled again, as new changes.
  for (std::size_t i = 0; i < students.size(); ++i)
    changeStudentClass(students[i], unsaved.steps[i].to);
  return RestoreResult::applied;
}
