#include "assignment/new_assignment.h"

#include "assignment/rank_file.h"
#include "console/menu.h"

void buildNewAssignment() {
  showCreatingNotice();
  rankStudents("KOUTEN1.DAT");
  dealIntoGroups("KOUTEN2.DAT");
  bindGroups("KOUTEN3.DAT");
  // Reading the bound file back is what gives the girls their classes in the table.
  loadRankFile("KOUTEN3.DAT");
  saveAssignment("KOUTEN4.DAT");
}
