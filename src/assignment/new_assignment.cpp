#include "assignment/new_assignment.h"

#include <string>

#include "assignment/rank_file.h"
#include "console/menu.h"
#include "platform/dos_file.h"

const char* unwrittenFile = nullptr;

namespace {

bool written(bool ok, const char* name) {
  // bindGroups names BINDING.DEF itself when that is what failed.
  if (!ok && unwrittenFile == nullptr) unwrittenFile = name;
  return ok;
}

bool buildSteps() {
  if (!written(rankStudents("KOUTEN1.DAT"), "KOUTEN1.DAT")) return false;
  if (!written(dealIntoGroups("KOUTEN2.DAT"), "KOUTEN2.DAT")) return false;
  if (!written(bindGroups("KOUTEN3.DAT"), "KOUTEN3.DAT")) return false;
  // Reading the bound file back is what gives the girls their classes in the table.
  loadRankFile("KOUTEN3.DAT");
  return written(saveAssignment("KOUTEN4.DAT"), "KOUTEN4.DAT");
}

}  // namespace

// The stage files go in place together: a build that stops leaves the previous build's files
// as they were, all of them, not a mix of two builds.
bool buildNewAssignment() {
  unwrittenFile = nullptr;
  showCreatingNotice();
  holdDosFiles();
  if (!buildSteps()) {
    dropHeldDosFiles();
    return false;
  }
  static std::string failed;
  if (placeHeldDosFiles(failed)) return true;
  unwrittenFile = failed.c_str();
  return false;
}
