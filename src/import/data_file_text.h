// The year group written as the data file the program reads: CP932 with CR LF line ends, the
// declaration lines first, then one student line per row, the columns aligned.
#pragma once

#include <string>
#include <string_view>

#include "import/import_faults.h"
#include "import/student_sheet.h"

// The whole file. sourceName (UTF-8) is named in the comment line that opens it. A name line
// too long for the program's 300-byte line reader is a fault.
std::string dataFileText(const YearGroupSheet& sheet, std::string_view sourceName,
                         ImportFaults& faults);
