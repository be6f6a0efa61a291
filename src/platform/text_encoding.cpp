#include "platform/text_encoding.h"

#include <cctype>

std::string utf8ToCp932(std::string_view utf8) {
  std::string out;
  for (;;) {
    utf8.remove_prefix(convertPrefix(TextConversion::utf8ToCp932, utf8, out));
    if (utf8.empty()) return out;
    // A character the target cannot hold: skip its bytes in the source and mark it.
    out.push_back('?');
    utf8.remove_prefix(1);
    while (!utf8.empty() && (static_cast<unsigned char>(utf8.front()) & 0xC0) == 0x80)
      utf8.remove_prefix(1);
  }
}

bool isShiftJisCodeset(const char* codeset) {
  auto sameName = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
  };
  for (const char* name : {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "WINDOWS-31J", "MS_KANJI"})
    if (sameName(codeset, name)) return true;
  return false;
}

std::size_t cp932CutLength(std::string_view text, std::size_t limit) {
  std::size_t i = 0;
  while (i < text.size() && i < limit) {
    std::size_t width = isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return i < text.size() ? i : text.size();
}
