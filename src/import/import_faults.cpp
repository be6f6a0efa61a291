/*
 * Builds each fault line with the source name in front and appends it to lines; nothing is printed
 * here, so the caller reports them.
 */
#include "import/import_faults.h"

#include "import/csv_text.h"

void ImportFaults::atCell(int row, const std::string& heading, const std::string& text) {
  lines.push_back(shownName(source) + " の " + std::to_string(row) + " 行目「" +
                  shownText(heading) + "」: " + text);
}

void ImportFaults::inFile(const std::string& text) { lines.push_back(inFileText(text)); }

std::string ImportFaults::inFileText(const std::string& text) const {
  return shownName(source) + ": " + text;
}
