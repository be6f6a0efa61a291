/*
 * Converts text between CP932, UTF-8 and UTF-16 and tells which encoding some bytes are in. Both
 * CP932 directions loop over convertText, which stops at the first sequence it cannot convert: the
 * loop keeps the piece before it, writes "?", steps over the bad bytes and goes on with the rest.
 * utf8CodePoint decides what counts as well-formed UTF-8, both for isUtf8 and for the code points
 * noted in faults.
 */
#include "platform/text_encoding.h"

#include <cctype>

namespace {

bool isContinuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// faults, when given, receives each character written as "?".
std::string convertToCp932(std::string_view text, std::vector<Cp932Fault>* faults) {
  std::string out;
  std::string piece;
  std::size_t offset = 0;
  for (;;) {
    std::size_t failedAt;
    // convertText clears piece and counts failedAt from the start of the rest it was given, so
    // offset must grow by it to stay a position in the whole text.
    bool whole = convertText(TextCode::cp932, TextCode::utf8, text.substr(offset), piece, failedAt);
    out += piece;
    if (whole) break;
    offset += failedAt;
    // A character the target cannot hold: skip its bytes in the source and mark it.
    if (faults != nullptr) {
      std::size_t length;
      long codePoint = utf8CodePoint(text.substr(offset), length);
      faults->push_back({offset, codePoint, static_cast<unsigned char>(text[offset])});
    }
    out.push_back('?');
    // One byte is skipped whatever it is, so the loop moves on. In "a𠮷b" the failure is at 1; the
    // three continuation bytes follow it and offset stops at 5, on "b", with one "?" written.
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
  // 0xC0 and 0xC1 could start only overlong forms of codes below 0x80, so they start no sequence.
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
  // bits is left unset here, so a caller must test for 0 before reading it.
  return 0;
}

}  // namespace

std::string utf8ToCp932(std::string_view utf8) { return convertToCp932(utf8, nullptr); }

// New faults are added behind those already in the vector; it is not cleared.
std::string utf8ToCp932(std::string_view utf8, std::vector<Cp932Fault>& faults) {
  return convertToCp932(utf8, &faults);
}

long utf8CodePoint(std::string_view text, std::size_t& length) {
  length = 0;
  if (text.empty()) return -1;
  long code;
  std::size_t n = sequenceLength(static_cast<unsigned char>(text[0]), code);
  // Past this test the loop below cannot read beyond the end of text.
  if (n == 0 || n > text.size()) return -1;
  for (std::size_t i = 1; i < n; ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (!isContinuationByte(b)) return -1;
    // Each continuation byte adds six bits: E5 9B BD gives 0x5, then 0x15B, then 0x56FD.
    code = code << 6 | (b & 0x3F);
  }
  // The shortest form only, and no surrogate halves or code points past Unicode's end.
  static constexpr long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // smallest is indexed by the sequence length: E0 80 AF decodes to 0x2F, below the 0x800 that
  // three bytes must reach. The upper bound is still needed because a lead of 0xF4 can give up to
  // 0x13FFFF.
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
  std::string out;
  std::string piece;
  for (;;) {
    std::size_t failedAt;
    bool whole = convertText(TextCode::utf8, TextCode::cp932, cp932, piece, failedAt);
    out += piece;
    if (whole) return out;
    out.push_back('?');
    cp932.remove_prefix(failedAt);
    // A lead byte takes the byte after it along, so "\x88\x20" becomes a single "?"; a lead byte
    // at the very end goes alone.
    bool pair = isLeadByte(static_cast<unsigned char>(cp932.front())) && cp932.size() > 1;
    cp932.remove_prefix(pair ? 2 : 1);
  }
}

bool isAscii(std::string_view bytes) {
  for (unsigned char b : bytes)
    if (b >= 0x80) return false;
  return true;
}

std::string outsideTextToCp932(std::string_view bytes) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  bool bom = bytes.starts_with(byteOrderMark);
  if (bom) bytes.remove_prefix(byteOrderMark.size());
  // After a mark the rest is converted even if it is not well-formed, each bad sequence becoming
  // "?". Without one, the bytes must pass isUtf8 first.
  if (bom || (!isAscii(bytes) && isUtf8(bytes))) return utf8ToCp932(bytes);
  return std::string(bytes);
}

bool isShiftJisCodeset(const char* codeset) {
  // Only a is raised to upper case, so the names in the list below must be written in capitals.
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
    // With limit 3, two double-byte characters stop here at i = 2, since the second would end at
    // 4.
    if (i + width > limit) break;
    i += width;
  }
  // A lead byte that ends the text counts as two, so i can pass the end: "a\x88" with limit 5
  // gives 3, and 2 is returned.
  return i < text.size() ? i : text.size();
}

bool utf16ToUtf8(std::string_view utf16, bool bigEndian, std::string& utf8) {
  // An even size is what lets unitAt read i + 1. This return leaves utf8 untouched; the later ones
  // leave in it what was converted so far.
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
      // Each half carries ten bits: D842 DFB7 gives 0x10000 + 0x10800 + 0x3B7 = 0x20BB7.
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
  // The lead byte takes the bits above the trailing groups of six: 0x56FD has two groups, so it
  // gives E5, then 9B and BD. The code is not checked here; utf16ToUtf8 refuses lone surrogates
  // before it calls.
  utf8.push_back(static_cast<char>(leads[trail] | code >> (6 * trail)));
  for (int t = trail - 1; t >= 0; --t)
    utf8.push_back(static_cast<char>(0x80 | (code >> (6 * t) & 0x3F)));
}
