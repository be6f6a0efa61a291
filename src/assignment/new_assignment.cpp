#include "assignment/new_assignment.h"

#include "assignment/rank_file.h"

void rankStudents(const char*) {}
void dealIntoGroups(const char*) {}
void bindGroups(const char*) {}
void saveAssignment(const char*) {}
void writeUnsortedAssignment(const char*) {}
void buildNewAssignment() {}
void loadRankFile(const char*) {}
