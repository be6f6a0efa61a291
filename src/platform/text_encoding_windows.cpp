#include "platform/text_encoding.h"

#include <windows.h>

namespace {

constexpr UINT cp932 = 932;

void appendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// One CP932 character (one or two bytes) as a code point; false when CP932 has none there.
// The single bytes Windows maps to private-use characters (0x80, 0xA0, 0xFD to 0xFF) are no
// characters, as on Linux, so a file reads the same on both.
bool decodeCp932(std::string_view character, char32_t& code) {
  auto lead = static_cast<unsigned char>(character[0]);
  if (lead < 0x80) {
    code = lead;
    return true;
  }
  if (character.size() == 1 && (lead == 0x80 || lead == 0xA0 || lead >= 0xFD)) return false;
  wchar_t wide[2];
  int n = MultiByteToWideChar(cp932, MB_ERR_INVALID_CHARS, character.data(),
                              static_cast<int>(character.size()), wide, 2);
  if (n != 1) return false;
  code = wide[0];
  return true;
}

// Characters Linux writes in CP932 as the nearest sign although they are not its own (the
// wave dash of other systems' Japanese, the yen sign of Latin text): Windows, told to make no
// such guess, would refuse them.
struct Nearest {
  char32_t code;
  const char* bytes;
};
constexpr Nearest nearestSigns[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},
    {0x00AC, "\x81\xCA"}, {0x2014, "\x81\x5C"}, {0x2016, "\x81\x61"},
    {0x203E, "\x7E"},     {0x2212, "\x81\x7C"}, {0x301C, "\x81\x60"},
};

bool encodeCp932(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
    return true;
  }
  // Tag characters mark a language and have no sign of their own: Linux drops them.
  if (code >= 0xE0000 && code <= 0xE007F) return true;
  for (const Nearest& sign : nearestSigns)
    if (sign.code == code) {
      out.append(sign.bytes);
      return true;
    }
  if (code > 0xFFFF) return false;
  wchar_t wide = static_cast<wchar_t>(code);
  char bytes[4];
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(cp932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr,
                              &usedDefault);
  if (n <= 0 || usedDefault) return false;
  // The reverse of the private-use single bytes above.
  auto first = static_cast<unsigned char>(bytes[0]);
  if (n == 1 && first >= 0x80 && !(first >= 0xA1 && first <= 0xDF)) return false;
  out.append(bytes, static_cast<std::size_t>(n));
  return true;
}

std::size_t cp932ToUtf8Prefix(std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    char32_t code;
    if (i + length > text.size() || !decodeCp932(text.substr(i, length), code)) break;
    appendUtf8(code, out);
    i += length;
  }
  return i;
}

std::size_t fromUtf8Prefix(TextCode to, std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length;
    long code = utf8CodePoint(text.substr(i), length);
    if (code < 0) break;
    if (to == TextCode::utf32be) {
      for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((code >> shift) & 0xFF));
    } else if (!encodeCp932(static_cast<char32_t>(code), out)) {
      break;
    }
    i += length;
  }
  return i;
}

}  // namespace

bool convertText(TextCode to, TextCode from, std::string_view text, std::string& out,
                 std::size_t& failedAt) {
  out.clear();
  if (from == TextCode::cp932 && to == TextCode::utf8)
    failedAt = cp932ToUtf8Prefix(text, out);
  else if (from == TextCode::utf8 && to != TextCode::utf8)
    failedAt = fromUtf8Prefix(to, text, out);
  else
    failedAt = 0;
  return failedAt == text.size();
}

// The console's code page, or Windows' own when there is no console.
bool userLocaleIsShiftJis() {
  UINT codePage = GetConsoleOutputCP();
  return (codePage != 0 ? codePage : GetACP()) == cp932;
}
