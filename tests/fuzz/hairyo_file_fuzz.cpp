// Any bytes as HAIRYO.DEF for a small year group: a file the reader accepts names only
// students of the table, each once per line, with every kind's count and class in range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assignment/hairyo_check.h"
#include "assignment/hairyo_file.h"
#include "fuzz/fuzz_folder.h"
#include "students/student_table.h"

namespace {

// Nine students, old classes 1 to 3 with numbers 1 to 3, and 3-03 given twice.
void buildTable() {
  if (newClass != nullptr) return;
  classCount = 3;
  studentCount = 10;
  allocateStudentTable();
  for (int s = 1; s <= studentCount; ++s) {
    oldClass[s] = static_cast<std::int16_t>(s > 9 ? 3 : (s - 1) / 3 + 1);
    oldNumber[s] = static_cast<std::int16_t>(s > 9 ? 3 : (s - 1) % 3 + 1);
    newClass[s] = static_cast<std::int16_t>(s % 3 + 1);
  }
}

void checkConditions() {
  for (const HairyoCondition& c : hairyo.conditions) {
    std::size_t least = c.kind == HairyoKind::apart || c.kind == HairyoKind::together ? 2 : 1;
    if (c.members.size() < least) __builtin_trap();
    if (c.kind == HairyoKind::fixed &&
        (c.members.size() != 1 || c.fixedClass < 1 || c.fixedClass > classCount))
      __builtin_trap();
    if (c.kind == HairyoKind::apart && c.members.size() > static_cast<std::size_t>(classCount))
      __builtin_trap();
    if (c.kind == HairyoKind::mark && (c.markName.empty() || c.markName.size() > 8))
      __builtin_trap();
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      int s = c.members[i].student;
      if (s < 1 || s > 9) __builtin_trap();
      for (std::size_t j = 0; j < i; ++j)
        if (c.members[j].student == s) __builtin_trap();
    }
  }
  hairyoUnmetCount(newClass);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder("haruniwa-hairyo-fuzz");
  if (folder.path().empty()) return 0;
  buildTable();
  const std::string name = folder.file("HAIRYO.DEF");
  if (!writeFuzzInput(name, data, size)) return 0;
  std::vector<HairyoFault> faults;
  HairyoReadStatus status = loadHairyoFile(name.c_str(), faults);
  if ((status == HairyoReadStatus::ok) != faults.empty()) __builtin_trap();
  if (status != HairyoReadStatus::ok && (hairyo.present || !hairyo.conditions.empty()))
    __builtin_trap();
  checkConditions();
  return 0;
}
