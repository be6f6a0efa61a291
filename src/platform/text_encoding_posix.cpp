#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Opened once each: a year group has tens of thousands of cells, a screen thousands of
// characters.
iconv_t descriptor(TextConversion conversion) {
  static iconv_t opened[3] = {nullptr, nullptr, nullptr};
  static constexpr const char* names[3][2] = {
      {"UTF-8", "CP932"}, {"CP932", "UTF-8"}, {"UTF-32BE", "UTF-8"}};
  auto index = static_cast<int>(conversion);
  iconv_t& cd = opened[index];
  if (cd == nullptr) cd = iconv_open(names[index][0], names[index][1]);
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return cd;
}

}  // namespace

std::size_t convertPrefix(TextConversion conversion, std::string_view text, std::string& out) {
  iconv_t cd = descriptor(conversion);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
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
