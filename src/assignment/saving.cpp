#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "platform/file_checks.h"
#include "platform/replacing_file.h"
#include "students/student_table.h"

namespace {

void exchange(int i, int j) {
  std::int16_t held = sortIndex[i];
  sortIndex[i] = sortIndex[j];
  sortIndex[j] = held;
}

// Three passes of the one exchange procedure, class, then sex within a class, then key within
// both. The order they leave equal students in becomes the table order when the file is read
// back, so they are kept exactly.
void sortForSaving() {
  int n = studentCount;
  for (int i = 1; i <= n; ++i) sortIndex[i] = static_cast<std::int16_t>(i);
  for (int i = 1; i <= n; ++i)
    for (int j = i; j <= n; ++j)
      if (newClass[sortIndex[i]] > newClass[sortIndex[j]]) exchange(i, j);
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      int a = sortIndex[i];
      int b = sortIndex[j];
      if (newClass[a] == newClass[b] && sex[a] > sex[b]) exchange(i, j);
    }
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      int a = sortIndex[i];
      int b = sortIndex[j];
      if (newClass[a] == newClass[b] && sex[a] == sex[b] && keyScore[a] < keyScore[b])
        exchange(i, j);
    }
  }
}

bool writeSavedFile(const char* name, const std::int16_t* order) {
  FILE* file = createRankFile(name, RankFileKind::saved);
  if (file == nullptr) return false;
  for (int p = 1; p <= studentCount; ++p)
    writeRankRecord(file, RankFileKind::saved, order[p], newClass[order[p]]);
  return finishRankFile(file);
}

}  // namespace

bool saveAssignment(const char* name) {
  sortForSaving();
  return writeSavedFile(name, sortIndex);
}

bool writeUnsortedAssignment(const char* name) {
  static std::int16_t tableOrder[studentSlots];
  for (int s = 1; s <= studentCount; ++s) tableOrder[s] = static_cast<std::int16_t>(s);
  return writeSavedFile(name, tableOrder);
}

bool keepPreviousSave() {
  if (!pathExists("KOUTEN.DAT")) return true;
  // A KOUTEN.DAT that was refused on loading (cut short, another year group's) must not push
  // out a backup that still holds this year group's last good save. Only files that can be
  // read are checked: checking one that cannot would end the program, where the copy below
  // says why it fails and the correction stays.
  if (fileExists("KOUTEN.DAT") == 1 && fileExists("KOUTEN.BAK") == 1 &&
      checkRankFile("KOUTEN.DAT").fault != RankFileFault::none &&
      checkRankFile("KOUTEN.BAK").fault == RankFileFault::none)
    return true;
  return copyReplacing("KOUTEN.DAT", "KOUTEN.BAK");
}
