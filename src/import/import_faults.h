// The faults an import finds, each one line in Japanese that names the file, and where the
// fault lies in a cell, its row as a spreadsheet numbers it and its column heading.
#pragma once

#include <string>
#include <vector>

struct ImportFaults {
  std::string source;  // the file name as the teacher gave it
  std::vector<std::string> lines;

  // "名簿.csv の 3 行目「性別」: text"
  void atCell(int row, const std::string& heading, const std::string& text);
  // "名簿.csv: text"
  void inFile(const std::string& text);
  // The same line, for a note that is no fault.
  std::string inFileText(const std::string& text) const;
  bool any() const { return !lines.empty(); }
};
