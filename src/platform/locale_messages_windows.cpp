#include "platform/locale_messages.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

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

// The C runtime's arguments hold only what Windows' own code page can: the command line itself
// holds every character.
std::vector<std::string> utf8Arguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    arguments.push_back(utf8);
  }
  LocalFree(wide);
  return arguments;
}
