// The reader of HAIRYO.DEF, the optional file of 配慮 beside the data file, and the step that
// finds its students' rows again after every rank file read. The reader only collects the
// faults; the simulation menu words and lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assignment/hairyo.h"

enum class HairyoFaultKind {
  cannotRead,          // the file is there but cannot be read
  unknownKind,         // subject: the first word
  badStudent,          // subject: a field that is not 組-番
  notInData,           // subject: 組-番 of no student
  sharedInData,        // subject: 組-番 of two or more students; other: their names
  tooFewStudents,      // subject: the kind's word; number: the students it needs
  twiceInLine,         // subject: the student named again
  missingClass,        // a 固定 line without its class
  badClass,            // subject: the class as written; number: the number of classes
  extraField,          // subject: the first field after a 固定 line's class
  fixedTwice,          // subject: the student; number: the other class; otherLine
  togetherFixedApart,  // subject: the student; other: the member fixed elsewhere; number: its
                       // class; otherLine: where
  apartTogether,       // subject, other: two students of the line kept together
  tooManyApart,        // number: the students of the line (more than classCount)
  markNameMissing,     // a 印 line without the mark's name
  markNameTooLong,     // subject: the name
};

struct HairyoFault {
  int lineNumber;    // from 1; 0 for the file as a whole
  std::string line;  // CP932, as read, without its line end
  HairyoFaultKind kind;
  std::string subject;  // CP932
  std::string other;    // CP932
  int number = 0;
  int otherLine = 0;
};

// The word that starts a line of the kind (CP932): 離す, 一緒, 固定, 印.
const char* hairyoKindWord(HairyoKind kind);

// The file's text (any bytes) read against the student table: the conditions, or the faults
// in line order. A file with faults gives no conditions.
void readHairyoText(std::string_view bytes, HairyoFile& file, std::vector<HairyoFault>& faults);

enum class HairyoReadStatus { absent, ok, faulty };

// Reads the named file into hairyo: absent leaves it not present, faulty too, with the faults.
HairyoReadStatus loadHairyoFile(const char* name, std::vector<HairyoFault>& faults);

// Finds the row of every member in the student table, which each rank file read reorders.
// A member whose student is no longer in the table gets row 0.
void locateHairyoMembers();
