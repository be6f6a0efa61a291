#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "students/student_table.h"

namespace {

// The one exchange procedure: equal keys are never exchanged, and the order it leaves them in
// decides their groups, so no other sort may stand in for it.
void orderByKey(std::int16_t* rank, int count) {
  for (int i = 1; i <= count; ++i) {
    for (int j = i; j <= count; ++j) {
      if (keyScore[rank[i]] < keyScore[rank[j]]) {
        std::int16_t held = rank[i];
        rank[i] = rank[j];
        rank[j] = held;
      }
    }
  }
}

void fillRankLists() {
  for (int p = 0; p < studentSlots; ++p) {
    maleRank[p] = 0;
    femaleRank[p] = 0;
  }
  int boys = 0;
  int girls = 0;
  for (int s = 1; s <= studentCount; ++s) {
    if (sex[s] == 0) maleRank[++boys] = static_cast<std::int16_t>(s);
    if (sex[s] == 1) femaleRank[++girls] = static_cast<std::int16_t>(s);
  }
}

}  // namespace

bool rankStudents(const char* name) {
  fillRankLists();
  orderByKey(maleRank, maleCount);
  orderByKey(femaleRank, femaleCount);
  FILE* file = createRankFile(name, RankFileKind::ranked);
  if (file == nullptr) return false;
  for (int p = 1; p <= maleCount; ++p) writeRankRecord(file, RankFileKind::ranked, maleRank[p], 0);
  for (int p = 1; p <= femaleCount; ++p)
    writeRankRecord(file, RankFileKind::ranked, femaleRank[p], 0);
  return finishRankFile(file);
}
