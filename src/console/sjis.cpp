#include "console/sjis.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text_encoding.h"

const char* operator""_sj(const char* utf8, std::size_t length) {
  // A literal has one address for the whole run, so the address is the key; node-based
  // storage keeps every converted text where it is while others are added.
  static std::unordered_map<const char*, std::string> converted;
  auto found = converted.find(utf8);
  if (found == converted.end())
    found = converted.emplace(utf8, utf8ToCp932(std::string_view(utf8, length))).first;
  return found->second.c_str();
}
