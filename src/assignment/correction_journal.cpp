#include "assignment/correction_journal.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "console/sjis.h"
#include "platform/appending_file.h"
#include "platform/dos_file.h"
#include "platform/file_checks.h"
#include "students/classes_at_load.h"
#include "students/student_table.h"

namespace {

std::string loadedFile;
bool loadMarked = false;  // the loaded file's mark stands before the steps made on it
int stepsSinceMark = 0;

const char* loadWord() { return "読込"_sj; }
const char* savedWord() { return "保存"_sj; }
const char* discardedWord() { return "破棄"_sj; }

// Each line is on the disk before the step goes on: the journal must hold every step the
// moment it is made, through a crash or a power cut. A journal that cannot be written does
// not stop the correction.
void appendLine(const std::string& text) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  appendDurably(journalFileName, std::string(stamp) + " " + text + "\r\n");
}

void mark(const char* word) {
  if (fileExists(journalFileName) == 1) appendLine(word);
  stepsSinceMark = 0;
}

void markLoaded() {
  appendLine(std::string(loadWord()) + " " + loadedFile);
  loadMarked = true;
  stepsSinceMark = 0;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) result.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

bool readNumber(std::string_view text, int& number) {
  if (text.empty() || text.size() > 4) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

// date, time, "class-number", the name (it may hold blanks), from, to.
bool parseStep(std::string_view line, JournalStep& step) {
  std::vector<std::string_view> w = words(line);
  if (w.size() < 5) return false;
  std::string_view who = w[2];
  std::size_t dash = who.find('-');
  if (dash == std::string_view::npos || !readNumber(who.substr(0, dash), step.oldClass) ||
      !readNumber(who.substr(dash + 1), step.oldNumber) ||
      !readNumber(w[w.size() - 2], step.from) || !readNumber(w.back(), step.to))
    return false;
  const char* nameStart = who.data() + who.size() + 1;
  const char* nameEnd = w[w.size() - 2].data() - 1;
  step.name = nameEnd > nameStart ? std::string(nameStart, nameEnd) : std::string();
  return true;
}

}  // namespace

void journalLoaded(const char* rankFile) {
  loadedFile = rankFile;
  loadMarked = false;
  // Steps made on the table before, and never saved, are given up by the loading.
  if (stepsSinceMark > 0) markLoaded();
}

void journalClassStep(int student, int from, int to) {
  // Only a table loaded for correcting is journalled; one built for another purpose (a new
  // assignment's steps, a test) has nothing to keep.
  if (!classesAtLoadTaken()) return;
  if (!loadMarked) markLoaded();
  char text[64];
  std::snprintf(text, sizeof text, "%d-%d %s %d %d", oldClass[student], oldNumber[student],
                studentText[student].studentName, from, to);
  appendLine(text);
  ++stepsSinceMark;
}

void journalSaved() { mark(savedWord()); }

void journalDiscarded() { mark(discardedWord()); }

UnsavedSteps readUnsavedSteps() {
  UnsavedSteps unsaved;
  FILE* file = openDosFile(journalFileName);
  if (file == nullptr) return unsaved;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    std::string_view line(buffer, std::strcspn(buffer, "\n"));
    std::vector<std::string_view> w = words(line);
    JournalStep step;
    if (w.size() >= 3 && (w[2] == savedWord() || w[2] == discardedWord())) {
      unsaved = {};
    } else if (w.size() == 4 && w[2] == loadWord()) {
      unsaved = {std::string(w[3]), {}};
    } else if (parseStep(line, step)) {
      unsaved.steps.push_back(step);
    }
  }
  std::fclose(file);
  return unsaved;
}
