/*
 * Runs readCsv over short texts held in memory and compares the fields, the row numbers and what
 * remains when a quote is never closed. fieldsOf reduces a table to nested lists of strings, so
 * that a whole result is compared with one literal; row numbers are lost there and are checked on
 * the records themselves.
 */
#include "import/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows fieldsOf(const CsvTable& table) {
  Rows rows;
  for (const CsvRecord& record : table.records) rows.push_back(record.fields);
  return rows;
}

struct CsvCase {
  const char* what;
  std::string bytes;
  Rows rows;
};

TEST(CsvReader, ReadsTheFormsSpreadsheetsWrite) {
  // A line end closes a record and does not open another: "a\n\nb\n" gives three records, the
  // middle one with a single empty field, and none after the last LF.
  const CsvCase cases[] = {
      {"plain fields, LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a lone CR", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
      {"no line end after the last record", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"empty fields, a trailing comma", ",a,,\n", {{"", "a", "", ""}}},
      {"a comma inside quotes", "\"山田, 太郎\",1\n", {{"山田, 太郎", "1"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
      {"line breaks inside quotes", "\"a\r\nb\nc\",d\r\n", {{"a\r\nb\nc", "d"}}},
      {"an empty quoted field", "\"\",x\n", {{"", "x"}}},
      {"a quote inside an unquoted field is kept", "5\"3,x\n", {{"5\"3", "x"}}},
      {"text after the closing quote is kept", "\"ab\"cd,x\n", {{"abcd", "x"}}},
      {"an empty line is an empty record", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"nothing", "", {}},
  };
  for (const CsvCase& c : cases) {
    CsvTable table = readCsv(c.bytes);
    EXPECT_EQ(fieldsOf(table), c.rows) << c.what;
    EXPECT_EQ(table.unclosedQuoteRow, 0) << c.what;
  }
}

// A spreadsheet numbers records, not lines: a cell with a line break still makes one row.
TEST(CsvReader, NumbersRowsAsASpreadsheetDoes) {
  CsvTable table = readCsv("h\n\"two\nlines\"\nthird\n");
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[1].row, 2);
  EXPECT_EQ(table.records[2].row, 3);
}

TEST(CsvReader, AQuoteLeftOpenNamesItsRowAndDropsTheRest) {
  // The open field swallows the comma and the line after it up to the end of the text, so row 3
  // yields no record at all, while rows 1 and 2 are kept.
  CsvTable table = readCsv("h\nok\n\"open,\nstill open\n");
  EXPECT_EQ(table.unclosedQuoteRow, 3);
  EXPECT_EQ(fieldsOf(table), (Rows{{"h"}, {"ok"}}));
}

}  // namespace
