#include "assignment/new_assignment.h"

#include "assignment/rank_file.h"
#include "console/menu.h"

const char* unwrittenFile = nullptr;

namespace {

bool written(bool ok, const char* name) {
  // bindGroups names BINDING.DEF itself when that is what failed.
  if (!ok && unwrittenFile == nullptr) unwrittenFile = name;
  return ok;
}

}  // namespace

bool buildNewAssignment() {
  unwrittenFile = nullptr;
  showCreatingNotice();
  if (!written(rankStudents("KOUTEN1.DAT"), "KOUTEN1.DAT")) return false;
  if (!written(dealIntoGroups("KOUTEN2.DAT"), "KOUTEN2.DAT")) return false;
  if (!written(bindGroups("KOUTEN3.DAT"), "KOUTEN3.DAT")) return false;
  // Reading the bound file back is what gives the girls their classes in the table.
  loadRankFile("KOUTEN3.DAT");
  return written(saveAssignment("KOUTEN4.DAT"), "KOUTEN4.DAT");
}
