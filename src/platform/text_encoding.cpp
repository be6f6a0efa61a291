#include "platform/text_encoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <cerrno>
#include <clocale>

namespace {

std::string convert(const char* to, const char* from, std::string_view text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  for (;;) {
    text.remove_prefix(convertPrefix(cd, text, out));
    if (text.empty()) break;
    // A character the target cannot hold: skip its bytes in the source and mark it.
    out.push_back('?');
    text.remove_prefix(1);
    while (!text.empty() && (static_cast<unsigned char>(text.front()) & 0xC0) == 0x80)
      text.remove_prefix(1);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::size_t convertPrefix(iconv_t cd, std::string_view text, std::string& out) {
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[512];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
  }
  return text.size() - inLeft;
}

std::string utf8ToCp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8); }

bool isShiftJisCodeset(const char* codeset) {
  for (const char* name : {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "WINDOWS-31J", "MS_KANJI"})
    if (strcasecmp(codeset, name) == 0) return true;
  return false;
}

bool localeIsShiftJis() {
  std::setlocale(LC_CTYPE, "");
  return isShiftJisCodeset(nl_langinfo(CODESET));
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

bool utf16ToUtf8(std::string_view utf16, bool bigEndian, std::string& utf8) {
  if (utf16.size() % 2 != 0) return false;
  auto unitAt = [&](std::size_t i) {
    auto first = static_cast<unsigned char>(utf16[i]);
    auto second = static_cast<unsigned char>(utf16[i + 1]);
    return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
  };
  utf8.clear();
  for (std::size_t i = 0; i < utf16.size(); i += 2) {
    char32_t code = unitAt(i);
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= utf16.size()) return false;
      char32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    appendUtf8(code, utf8);
  }
  return true;
}

void appendUtf8(char32_t code, std::string& utf8) {
  int trail = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  static const unsigned char leads[] = {0, 0xC0, 0xE0, 0xF0};
  utf8.push_back(static_cast<char>(leads[trail] | code >> (6 * trail)));
  for (int t = trail - 1; t >= 0; --t)
    utf8.push_back(static_cast<char>(0x80 | (code >> (6 * t) & 0x3F)));
}
