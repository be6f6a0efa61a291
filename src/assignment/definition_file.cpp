#include "assignment/definition_file.h"

#include <cctype>

#include "console/screen.h"
#include "platform/program_exit.h"

namespace {

// Larger than any group or class number, so that an overlong number is refused, not wrapped.
constexpr long saturation = 1000000;

}  // namespace

bool scanInteger(const char*& text, int width, long& value) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* limit = width > 0 ? p + width : nullptr;
  auto room = [&] { return limit == nullptr || p < limit; };
  bool negative = false;
  if (room() && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (!room() || !std::isdigit(static_cast<unsigned char>(*p))) return false;
  long magnitude = 0;
  while (room() && std::isdigit(static_cast<unsigned char>(*p))) {
    if (magnitude < saturation) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  value = negative ? -magnitude : magnitude;
  text = p;
  return true;
}

void failUnreadableDefinition() {
  showCursor();
  showFunctionKeyLine();
  exitProgram(1);
}
