#include "platform/locale_messages.h"

#include <cstdlib>
#include <cstring>

#include "platform/text_encoding.h"

bool messagesInJapanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return std::strncmp(value, "ja", 2) == 0;
  }
  return false;
}

std::string inLocaleEncoding(std::string_view utf8) {
  return userLocaleIsShiftJis() ? utf8ToCp932(utf8) : std::string(utf8);
}
