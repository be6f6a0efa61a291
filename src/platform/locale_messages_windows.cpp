#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/locale_messages.h"
#include "platform/text_encoding.h"

// The variables of a POSIX locale when they are set (as under Wine, or by a teacher who sets
// them), else the language Windows itself speaks to the user.
bool messagesInJapanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return std::strncmp(value, "ja", 2) == 0;
  }
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

std::string inLocaleEncoding(std::string_view utf8) {
  if (userLocaleIsShiftJis()) return utf8ToCp932(utf8);
  return std::string(utf8);
}
