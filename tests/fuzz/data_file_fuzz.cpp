// Any bytes as the student data file: the validation must hold whatever it reads, and a file
// it accepts must load within the table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "platform/screen_sink.h"
#include "students/data_file.h"
#include "students/student_table.h"

// One folder for the whole run; the file in it is rewritten for every input, so it always
// exists and no open can fail. Only a failed allocation could end the program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder("haruniwa-data-fuzz");
  if (folder.path().empty()) return 0;
  static const std::string name = folder.file("HARUNIWA.DAT");
  FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  std::int16_t invalid = validateStudentFile(name.c_str());
  allocateStudentTable();
  if (invalid == 0) loadStudentFile(name.c_str());
  releaseStudentTable();
  screenFlush();  // no sink: the messages are dropped instead of piling up
  return 0;
}
