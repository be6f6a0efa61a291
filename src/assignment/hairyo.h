// 配慮: the requests of the optional HAIRYO.DEF that a division must honour (students kept
// apart, kept together, fixed to a class, marks spread evenly), and the check of the current
// assignment against them. Read by the simulation menu, the check screen, the reports and the
// exchange engine; plain global state, like the student table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class HairyoKind { apart, together, fixed, mark };  // 離す 一緒 固定 印

// A student named in the file. The table is reordered by every rank file read, so a member is
// held by its old class and number and its row in the table is found again after each load.
struct HairyoMember {
  std::int16_t oldClass;
  std::int16_t oldNumber;
  int student;  // row in the student table, 1 .. studentCount, as of the last locate
};

struct HairyoCondition {
  HairyoKind kind;
  int lineNumber;  // in HAIRYO.DEF, from 1
  std::vector<HairyoMember> members;
  int fixedClass;        // fixed only: 1 .. classCount
  std::string markName;  // mark only: CP932, at most 8 bytes
};

// present is false when the folder has no HAIRYO.DEF: every screen and file is then as without.
struct HairyoFile {
  bool present = false;
  std::vector<HairyoCondition> conditions;
};

extern HairyoFile hairyo;
