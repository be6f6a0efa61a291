// Comma-separated records as spreadsheets read them: a field is quoted only when it holds a
// comma, a double quote or a line break, and a quote inside is doubled; CR LF ends a record.
#pragma once

#include <string>
#include <vector>

std::string csvRecord(const std::vector<std::string>& fields);
