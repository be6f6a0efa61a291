// Builds a student table in memory for tests, without a data file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TableLayout {
  std::vector<std::string> subjects = {"国語", "数学"};  // UTF-8 names, cut to 4 bytes
  std::vector<std::string> electivesA = {};              // UTF-8 names
  std::vector<std::string> electivesB = {};
  std::vector<std::string> electivesC = {};
  bool electiveC = false;  // the data has an elective-C line
  bool option = false;
  bool kana = false;
  int classes = 3;  // classCount
};

struct FixtureStudent {
  int newClass = 0;
  int oldClass = 1;
  int oldNumber = 1;
  int sex = 0;
  std::string name = "生徒";  // UTF-8
  double key = 50;
  std::vector<double> scores = {};  // one per subject; missing ones are 0
  std::uint16_t electiveA = 0;      // bit sets, bit j for elective j
  std::uint16_t electiveB = 0;
  std::uint16_t electiveC = 0;
  int option = 0;
  std::string kanaFamily = {};  // UTF-8, stored as given
  std::string kanaGiven = {};  // UTF-8, stored with a line feed appended as the data file leaves it
};

// Adds class cls with its boys and then its girls, each by descending key (89, 88, ...) as a
// loaded assignment holds them, named "1B01", "1G01" ... in that order.
void addClass(std::vector<FixtureStudent>& students, int cls, int boys, int girls);

// Releases any table, sets the counts, flags, names and elective lines from the layout and
// the students, allocates the table and fills it: students are numbered 1, 2, ... in order;
// subjectIsInteger, scoreIsInteger, maleCount, femaleCount and oldClassTally are derived.
void buildStudentTable(const TableLayout& layout, const std::vector<FixtureStudent>& students);
