#include "platform/text_encoding.h"

#include <iconv.h>
#include <langinfo.h>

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

bool userLocaleIsShiftJis() {
  std::setlocale(LC_CTYPE, "");
  return isShiftJisCodeset(nl_langinfo(CODESET));
}
