#include "platform/text_encoding.h"

#include <iconv.h>
#include <strings.h>

#include <cerrno>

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

std::string cp932ToUtf8(std::string_view cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(cp932);
  std::string out;
  for (;;) {
    cp932.remove_prefix(convertPrefix(cd, cp932, out));
    if (cp932.empty()) break;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.push_back('?');
    bool pair = isLeadByte(static_cast<unsigned char>(cp932.front())) && cp932.size() > 1;
    cp932.remove_prefix(pair ? 2 : 1);
  }
  iconv_close(cd);
  return out;
}

bool isShiftJisCodeset(const char* codeset) {
  for (const char* name : {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "WINDOWS-31J", "MS_KANJI"})
    if (strcasecmp(codeset, name) == 0) return true;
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
