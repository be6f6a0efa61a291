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

bool isAscii(std::string_view bytes) {
  for (unsigned char b : bytes)
    if (b >= 0x80) return false;
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-32BE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string utf32;
  bool valid = convertPrefix(cd, bytes, utf32) == bytes.size();
  iconv_close(cd);
  return valid;
}

std::string outsideTextToCp932(std::string_view bytes) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  bool bom = bytes.starts_with(byteOrderMark);
  if (bom) bytes.remove_prefix(byteOrderMark.size());
  if (bom || (!isAscii(bytes) && isValidUtf8(bytes))) return utf8ToCp932(bytes);
  return std::string(bytes);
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
