// Any bytes as KUMIWAKE.DEF and as BINDING.DEF for a small year group: a file the checks
// accept gives every ranked student a group within the classes and binds every girls' group
// to exactly one class.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "assignment/new_assignment.h"
#include "fuzz/fuzz_folder.h"
#include "students/student_table.h"

namespace {

void checkDealing(const std::string& name) {
  std::int16_t groupOfLine[studentSlots] = {};
  if (readDealingFile(name.c_str(), groupOfLine) != DealingFileStatus::ok) return;
  for (int line = 1; line <= maleCount + femaleCount; ++line)
    if (groupOfLine[line] < 1 || groupOfLine[line] > classCount) __builtin_trap();
}

void checkBinding(const std::string& name) {
  std::int16_t girlsGroupOfClass[maxClasses + 1] = {};
  if (readBindingFile(name.c_str(), girlsGroupOfClass) != BindingFileStatus::ok) return;
  int boundTimes[maxClasses + 1] = {};
  for (int c = 1; c <= classCount; ++c) {
    if (girlsGroupOfClass[c] < 1 || girlsGroupOfClass[c] > classCount) __builtin_trap();
    ++boundTimes[girlsGroupOfClass[c]];
  }
  for (int g = 1; g <= classCount; ++g)
    if (boundTimes[g] != 1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder("haruniwa-definition-fuzz");
  if (folder.path().empty()) return 0;
  classCount = 3;
  maleCount = 5;
  femaleCount = 4;
  studentCount = 9;
  const std::string dealing = folder.file("KUMIWAKE.DEF");
  const std::string binding = folder.file("BINDING.DEF");
  if (writeFuzzInput(dealing, data, size)) checkDealing(dealing);
  if (writeFuzzInput(binding, data, size)) checkBinding(binding);
  return 0;
}
