// The text of the data file as its readers take it. A file saved as UTF-8, as today's editors
// write it (a byte-order mark in front, or valid UTF-8 that is not plain ASCII), is converted to
// CP932 on reading; any other file is CP932 already and taken as it is. Nothing is written back.
#pragma once

#include <string>
#include <vector>

// A line of a UTF-8 file holding a character CP932 cannot hold (codePoint) or a byte that
// starts no UTF-8 character (codePoint -1, the byte), the first of its line.
struct LineCharacterFault {
  int line;   // numbered from 1 as an editor numbers them
  char kind;  // the line kind: its first character after the leading blanks
  long codePoint;
  unsigned char byte;
};

struct DataFileText {
  std::string cp932;  // line ends as one line feed
  std::vector<LineCharacterFault> faults;
};

// False when the file cannot be opened.
bool readDataFileText(const char* name, DataFileText& text);
