// The journal of the correction, SHUSEI.LOG beside the rank files: every class change made by
// hand is appended at once, one line a step (time, old class and number, name, from, to), so
// that a run ended by a crash, a closed window or a power cut loses none. Marks between the
// steps say which rank file they were made on and where they were saved or given up.
#pragma once

#include <string>
#include <vector>

constexpr const char* journalFileName = "SHUSEI.LOG";

// The table now holds the rank file: the steps made so far no longer apply to it, and the
// next step names the file first.
void journalLoaded(const char* rankFile);
// One change of the student's class.
void journalClassStep(int student, int from, int to);
// The steps up to here are in the saved file, or given up; nothing is written without a
// journal.
void journalSaved();
void journalDiscarded();

struct JournalStep {
  int oldClass;
  int oldNumber;
  std::string name;  // CP932, as the table holds it
  int from;
  int to;
};

// The steps after the journal's last mark, and the rank file they were made on (empty
// without a mark naming one).
struct UnsavedSteps {
  std::string rankFile;
  std::vector<JournalStep> steps;
};
UnsavedSteps readUnsavedSteps();
