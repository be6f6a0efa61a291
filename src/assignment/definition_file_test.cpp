#include "assignment/definition_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

TEST(DefinitionFile, CountLinesCountsReadsOfTheShortBuffer) {
  const struct {
    std::string bytes;
    int lines;
  } cases[] = {
      {"", 0},
      {"1\r\n2\r\n3\r\n", 3},
      {"1\n2\n3", 3},                       // a last line without a line feed counts
      {"\r\n\r\n", 2},                      // blank lines count
      {std::string(249, '7') + "\r\n", 2},  // 249 characters fill one read, the line feed a second
      {std::string(248, '7') + "\r\n", 1},
      {std::string(600, '7') + "\n", 3},
      {"1\r\n\x1a"
       "2\r\n3\r\n",
       1},  // Ctrl-Z ends the file
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    writeFileBytes("BINDING.DEF", c.bytes);
    EXPECT_EQ(countLines("BINDING.DEF"), c.lines) << c.bytes.size() << " bytes";
  }
  ScopedTempDir empty;
  EXPECT_EQ(countLines("BINDING.DEF"), 0);
}

}  // namespace
