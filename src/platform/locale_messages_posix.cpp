/*
 * Picks the message language from the locale variables, and converts text and arguments only when
 * the user's locale is Shift-JIS.
 */
#include "platform/locale_messages.h"

#include <cstdlib>
#include <cstring>

#include "platform/text_encoding.h"

bool messagesInJapanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=ja_JP.UTF-8
    // gives false.
    if (value != nullptr && *value != '\0') return std::strncmp(value, "ja", 2) == 0;
  }
  return false;
}

std::string inLocaleEncoding(std::string_view utf8) {
  return userLocaleIsShiftJis() ? utf8ToCp932(utf8) : std::string(utf8);
}

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  bool shiftJis = userLocaleIsShiftJis();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::string utf8;
    std::size_t failedAt;
    // An argument that fails to convert is kept byte for byte.
    if (!shiftJis || !convertText(TextCode::utf8, TextCode::cp932, argv[i], utf8, failedAt))
      utf8 = argv[i];
    arguments.push_back(utf8);
  }
  return arguments;
}
