/*
 * Runs validateStudentFile with its screen output caught in a CollectedScreen, then returns that
 * output as UTF-8 without escape sequences.
 */
#include "import/data_file_check.h"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "import/csv_text.h"
#include "platform/screen_sink.h"
#include "students/data_file.h"

namespace {

struct CollectedScreen : ScreenSink {
  std::string stream;
  void consume(std::string_view text) override { stream.append(text); }
};

// The screen text without its escape sequences, as UTF-8.
std::string screenTextAsUtf8(std::string_view stream) {
  std::string plain;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] != '\033') {
      plain.push_back(stream[i]);
      continue;
    }
    // For ESC [2J the scan stops before the J; the ++i below and the loop's own step then pass it.
    if (i + 1 < stream.size() && stream[i + 1] == '[') ++i;
    while (i + 1 < stream.size() && !std::isalpha(static_cast<unsigned char>(stream[i + 1]))) ++i;
    ++i;
  }
  std::string utf8, fault;
  return cellToUtf8(plain, CsvEncoding::cp932, utf8, fault) ? utf8 : plain;
}

}  // namespace

bool passesProgramCheck(const char* path, std::string& faults) {
  CollectedScreen screen;
  setScreenSink(&screen);
  std::int16_t invalid = validateStudentFile(path);
  // The sink is a local object, so it must be unhooked before this function returns.
  setScreenSink(nullptr);
  if (invalid == 0) return true;
  faults += screenTextAsUtf8(screen.stream);
  return false;
}
