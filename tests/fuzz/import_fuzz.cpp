// Any bytes as a spreadsheet's CSV: the importer either lists faults or makes a data file, and
// a data file it makes is always one the program's own check accepts and loads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "import/data_file_text.h"
#include "import/student_sheet.h"
#include "platform/screen_sink.h"
#include "students/data_file.h"
#include "students/student_table.h"

namespace {

void checkWithTheProgram(const std::string& name, const std::string& dataFile) {
  FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(dataFile.data(), 1, dataFile.size(), file);
  std::fclose(file);
  std::int16_t invalid = validateStudentFile(name.c_str());
  screenFlush();  // no sink: the messages are dropped
  if (invalid != 0) __builtin_trap();
  allocateStudentTable();
  loadStudentFile(name.c_str());
  releaseStudentTable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder("haruniwa-import-fuzz");
  if (folder.path().empty()) return 0;
  static const std::string name = folder.file("HARUNIWA.DAT");
  std::string_view csv(reinterpret_cast<const char*>(data), size);
  // The first byte chooses the options, so that sorting and a computed key are reached too.
  if (csv.empty()) return 0;
  ImportOptions options;
  unsigned char choice = static_cast<unsigned char>(csv.front());
  csv.remove_prefix(1);
  options.sortByOldClass = (choice & 1) != 0;
  if ((choice & 2) != 0) options.keyFrom = {"国語", "数学"};
  if ((choice & 4) != 0) options.encoding = CsvEncoding::cp932;
  ImportFaults faults{"fuzz.csv", {}};
  YearGroupSheet sheet = readStudentSheet(csv, options, faults);
  if (faults.any()) return 0;
  std::string dataFile = dataFileText(sheet, "fuzz.csv", faults);
  if (!faults.any()) checkWithTheProgram(name, dataFile);
  return 0;
}
