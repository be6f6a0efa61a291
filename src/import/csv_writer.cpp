#include "import/csv_writer.h"

namespace {

bool needsQuotes(const std::string& field) {
  return field.find_first_of(",\"\r\n") != std::string::npos;
}

}  // namespace

std::string csvRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record.push_back(',');
    const std::string& field = fields[i];
    // A record of one empty field would read back as an empty line, which is no record.
    if (!needsQuotes(field) && !(field.empty() && fields.size() == 1)) {
      record += field;
      continue;
    }
    record.push_back('"');
    for (char c : field) {
      if (c == '"') record.push_back('"');
      record.push_back(c);
    }
    record.push_back('"');
  }
  return record + "\r\n";
}
