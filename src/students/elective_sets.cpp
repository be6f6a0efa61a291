/*
 * Binds each elective set to its student table fields by reference, so counts set and columns
 * allocated later show through electiveSets without any update.
 */
#include "students/elective_sets.h"

const ElectiveSet electiveSets[electiveSetCount] = {
    {'[', electiveACount, electiveANames, electiveAShortNames, electiveALine, electiveA},
    {']', electiveBCount, electiveBNames, electiveBShortNames, electiveBLine, electiveB},
    {'&', electiveCCount, electiveCNames, electiveCShortNames, electiveCLine, electiveC},
};

int electiveSetsInUse() { return hasElectiveC == 1 ? 3 : 2; }

// The columns of the sets in use must be allocated first.
void clearElectiveFlags() {
  for (int e = 0; e < electiveSetsInUse(); ++e)
    for (int s = 1; s <= studentCount; ++s) electiveSets[e].taken[s] = 0;
}
