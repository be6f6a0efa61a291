#include "import/csv_reader.h"

namespace {

struct CsvCursor {
  std::string_view bytes;
  char separator;
  std::size_t pos = 0;

  bool atEnd() const { return pos >= bytes.size(); }
  char peek() const { return bytes[pos]; }
  // Passes over a record end (CR LF, LF or a lone CR); false when none stands here.
  bool skipLineEnd() {
    if (atEnd()) return false;
    if (peek() == '\n') {
      ++pos;
      return true;
    }
    if (peek() != '\r') return false;
    ++pos;
    if (!atEnd() && peek() == '\n') ++pos;
    return true;
  }
};

bool endsField(const CsvCursor& in) {
  return in.atEnd() || in.peek() == in.separator || in.peek() == '\n' || in.peek() == '\r';
}

// A quoted field from its opening quote; false when the file ends inside it. Text after the
// closing quote is kept as it stands, as spreadsheets read it.
bool readQuoted(CsvCursor& in, std::string& field) {
  ++in.pos;
  for (;;) {
    if (in.atEnd()) return false;
    char c = in.bytes[in.pos++];
    if (c != '"') {
      field.push_back(c);
      continue;
    }
    if (!in.atEnd() && in.peek() == '"') {
      field.push_back('"');
      ++in.pos;
      continue;
    }
    while (!endsField(in)) field.push_back(in.bytes[in.pos++]);
    return true;
  }
}

}  // namespace

CsvTable readCsv(std::string_view bytes, char separator) {
  CsvTable table;
  CsvCursor in{bytes, separator};
  int row = 0;
  while (!in.atEnd()) {
    CsvRecord record{++row, {}};
    for (;;) {
      std::string field;
      if (!in.atEnd() && in.peek() == '"') {
        if (!readQuoted(in, field)) {
          table.unclosedQuoteRow = row;
          return table;
        }
      } else {
        while (!endsField(in)) field.push_back(in.bytes[in.pos++]);
      }
      record.fields.push_back(std::move(field));
      if (in.atEnd() || in.skipLineEnd()) break;
      ++in.pos;  // the separator
    }
    table.records.push_back(std::move(record));
  }
  return table;
}

char separatorOf(std::string_view bytes) {
  std::string_view firstRow = bytes.substr(0, bytes.find_first_of("\r\n"));
  if (firstRow.find(',') != std::string_view::npos) return ',';
  if (firstRow.find('\t') != std::string_view::npos) return '\t';
  if (firstRow.find(';') != std::string_view::npos) return ';';
  return ',';
}
