/*
 * Compares csvRecord with the exact bytes expected, then passes each record through readCsv, so
 * that writer and reader must agree on the quoting.
 */
#include "import/csv_writer.h"

#include <gtest/gtest.h>

#include "import/csv_reader.h"

namespace {

TEST(CsvWriter, QuotesOnlyWhatNeedsItAndReadsBackToTheSameFields) {
  const struct {
    std::vector<std::string> fields;
    std::string record;
  } cases[] = {
      {{"1", "山田", ""}, "1,山田,\r\n"},
      {{"a,b", "say \"hi\"", "x"}, "\"a,b\",\"say \"\"hi\"\"\",x\r\n"},
      {{"two\r\nlines", "one\nmore"}, "\"two\r\nlines\",\"one\nmore\"\r\n"},
      {{"  spaced ", "'=1"}, "  spaced ,'=1\r\n"},
      {{""}, "\"\"\r\n"},
  };
  for (const auto& c : cases) {
    std::string record = csvRecord(c.fields);
    EXPECT_EQ(record, c.record);
    CsvTable table = readCsv(record);
    // A line break left unquoted would split the record, so the count is settled first.
    ASSERT_EQ(table.records.size(), 1u) << record;
    EXPECT_EQ(table.records[0].fields, c.fields);
  }
}

}  // namespace
