#include "import/hairyo_export.h"

#include <cstdio>

#include "assignment/hairyo_file.h"
#include "import/csv_text.h"
#include "students/student_table.h"

namespace {

std::string memberText(const HairyoMember& member) {
  char text[16];
  std::snprintf(text, sizeof text, "%d-%02d", member.oldClass, member.oldNumber);
  return text;
}

void addTo(std::string& cell, const std::string& text) {
  if (!cell.empty()) cell += ' ';
  cell += text;
}

std::string utf8Of(const std::string& cp932) {
  std::string utf8, fault;
  return cellToUtf8(cp932, CsvEncoding::cp932, utf8, fault) ? utf8 : cp932;
}

// One column of cells, rows 1 .. studentCount, under its heading.
struct Column {
  std::string heading;
  std::vector<std::string> cells = std::vector<std::string>(studentCount + 1);
  bool used = false;
};

// Each student of a 離す line names those after it: the importer makes the pairs again, and
// every two of the line are still kept apart. The first of a 一緒 line names the others.
void fillPairs(Column& apart, Column& together) {
  for (const HairyoCondition& c : hairyo.conditions) {
    if (c.kind != HairyoKind::apart && c.kind != HairyoKind::together) continue;
    Column& column = c.kind == HairyoKind::apart ? apart : together;
    column.used = true;
    std::size_t naming = c.kind == HairyoKind::apart ? c.members.size() - 1 : 1;
    for (std::size_t i = 0; i < naming; ++i)
      for (std::size_t j = i + 1; j < c.members.size(); ++j)
        addTo(column.cells[c.members[i].student], memberText(c.members[j]));
  }
}

// Lines of one mark name are one column: the importer takes a mark's name once.
Column& markColumn(std::vector<Column>& marks, const std::string& heading) {
  for (Column& column : marks)
    if (column.heading == heading) return column;
  return marks.emplace_back(Column{heading});
}

}  // namespace

void addHairyoColumns(ExportedSheet& sheet) {
  Column apart{"離す"}, together{"一緒"}, fixed{"固定"};
  std::vector<Column> marks;
  fillPairs(apart, together);
  for (const HairyoCondition& c : hairyo.conditions) {
    if (c.kind == HairyoKind::fixed) {
      fixed.used = true;
      fixed.cells[c.members[0].student] = std::to_string(c.fixedClass);
    }
    if (c.kind == HairyoKind::mark) {
      // Made in two steps: GCC 12's optimised build warns falsely (-Wrestrict) of "印:" + name.
      std::string heading = "印:";
      heading += utf8Of(c.markName);
      Column& column = markColumn(marks, heading);
      column.used = true;
      for (const HairyoMember& m : c.members)
        if (column.cells[m.student].empty()) column.cells[m.student].push_back('1');
    }
  }
  std::vector<Column*> columns = {&apart, &together, &fixed};
  for (Column& column : marks) columns.push_back(&column);
  for (Column* column : columns) {
    if (!column->used) continue;
    sheet.rows[0].push_back(column->heading);
    for (std::size_t s = 1; s < sheet.rows.size(); ++s) sheet.rows[s].push_back(column->cells[s]);
  }
}
