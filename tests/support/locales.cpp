/*
 * Has localedef build both locales and judges each by whether its LC_CTYPE file exists, not by the
 * exit status, which mere warnings can make nonzero.
 */
#include "support/locales.h"

#include <filesystem>

#include "support/command_run.h"

bool buildJapaneseLocales(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const char* charmap : {"SHIFT_JIS", "UTF-8"}) {
    std::string name = folder + (std::string(charmap) == "UTF-8" ? "/ja_JP.UTF-8" : "/ja_JP.SJIS");
    runCommand({"localedef", "--no-warnings=ascii", "-i", "ja_JP", "-f", charmap, name});
    if (!std::filesystem::exists(name + "/LC_CTYPE")) return false;
  }
  return true;
}
