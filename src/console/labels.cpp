/*
 * Builds short texts for screens and reports; classLabel returns static storage, formattedText an
 * owned string.
 */
#include "console/labels.h"

#include <cstdarg>
#include <cstdio>

#include "console/sjis.h"

const char* const versionText = "Ver.2.06";

const char* classLabel(int n) {
  static const char* const fullWidthDigits[10] = {"０"_sj, "１"_sj, "２"_sj, "３"_sj, "４"_sj,
                                                  "５"_sj, "６"_sj, "７"_sj, "８"_sj, "９"_sj};
  static char twoDigits[46][3];
  if (n >= 0 && n <= 9) return fullWidthDigits[n];
  if (n < 10 || n > 45) return "??";
  // Each label is formatted on first use and kept, so pointers returned earlier stay valid.
  if (twoDigits[n][0] == '\0') std::snprintf(twoDigits[n], sizeof twoDigits[n], "%2d", n);
  return twoDigits[n];
}

std::string formattedText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  // The measuring call uses up arguments, so the writing call needs its own copy.
  va_copy(again, arguments);
  int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(length > 0 ? length : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}
