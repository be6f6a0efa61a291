#include "platform/text_encoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <cerrno>
#include <clocale>

namespace {

const char* codeName(TextCode code) {
  switch (code) {
    case TextCode::cp932:
      return "CP932";
    case TextCode::utf8:
      return "UTF-8";
    case TextCode::utf32be:
      break;
  }
  return "UTF-32BE";
}

// Converts text up to the first sequence the target cannot hold (or the end), appending the
// result to out; returns how many bytes of text were converted.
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

// Opened once each and kept: a year group's sheet has tens of thousands of cells.
iconv_t descriptor(TextCode to, TextCode from) {
  static iconv_t opened[3][3];
  static bool tried[3][3];
  auto t = static_cast<int>(to);
  auto f = static_cast<int>(from);
  if (!tried[t][f]) {
    opened[t][f] = iconv_open(codeName(to), codeName(from));
    tried[t][f] = true;
  }
  if (opened[t][f] != reinterpret_cast<iconv_t>(-1))
    iconv(opened[t][f], nullptr, nullptr, nullptr, nullptr);
  return opened[t][f];
}

bool isContinuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// faults, when given, receives each character written as "?".
std::string convert(TextCode to, TextCode from, std::string_view text,
                    std::vector<Cp932Fault>* faults) {
  iconv_t cd = descriptor(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  std::size_t offset = 0;
  for (;;) {
    offset += convertPrefix(cd, text.substr(offset), out);
    if (offset == text.size()) break;
    // A character the target cannot hold: skip its bytes in the source and mark it.
    if (faults != nullptr) {
      std::size_t length;
      long codePoint = utf8CodePoint(text.substr(offset), length);
      faults->push_back({offset, codePoint, static_cast<unsigned char>(text[offset])});
    }
    out.push_back('?');
    ++offset;
    while (offset < text.size() && isContinuationByte(static_cast<unsigned char>(text[offset])))
      ++offset;
  }
  return out;
}

// The bits a lead byte gives and the length of its sequence; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead, long& bits) {
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    bits = lead & 0x1F;
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    bits = lead & 0x0F;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    bits = lead & 0x07;
    return 4;
  }
  return 0;
}

}  // namespace

bool convertText(TextCode to, TextCode from, std::string_view text, std::string& out,
                 std::size_t& failedAt) {
  out.clear();
  iconv_t cd = descriptor(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    failedAt = 0;
    return false;
  }
  failedAt = convertPrefix(cd, text, out);
  return failedAt == text.size();
}

std::string utf8ToCp932(std::string_view utf8) {
  return convert(TextCode::cp932, TextCode::utf8, utf8, nullptr);
}

std::string utf8ToCp932(std::string_view utf8, std::vector<Cp932Fault>& faults) {
  return convert(TextCode::cp932, TextCode::utf8, utf8, &faults);
}

long utf8CodePoint(std::string_view text, std::size_t& length) {
  length = 0;
  if (text.empty()) return -1;
  long code;
  std::size_t n = sequenceLength(static_cast<unsigned char>(text[0]), code);
  if (n == 0 || n > text.size()) return -1;
  for (std::size_t i = 1; i < n; ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (!isContinuationByte(b)) return -1;
    code = code << 6 | (b & 0x3F);
  }
  // The shortest form only, and no surrogate halves or code points past Unicode's end.
  static constexpr long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return -1;
  length = n;
  return code;
}

bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    std::size_t length;
    if (utf8CodePoint(text, length) < 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string cp932ToUtf8(std::string_view cp932) {
  iconv_t cd = descriptor(TextCode::utf8, TextCode::cp932);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(cp932);
  std::string out;
  std::size_t offset = 0;
  for (;;) {
    offset += convertPrefix(cd, cp932.substr(offset), out);
    if (offset == cp932.size()) break;
    // No CP932 character: a pair with an unassigned second byte, or a lone byte.
    out.push_back('?');
    bool pair = isLeadByte(static_cast<unsigned char>(cp932[offset])) && offset + 1 < cp932.size();
    offset += pair ? 2 : 1;
  }
  return out;
}

bool isAscii(std::string_view bytes) {
  for (unsigned char b : bytes)
    if (b >= 0x80) return false;
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  std::string utf32;
  std::size_t failedAt;
  return convertText(TextCode::utf32be, TextCode::utf8, bytes, utf32, failedAt);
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

bool userLocaleIsShiftJis() {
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
