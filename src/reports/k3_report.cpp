/*
 * Writes a report of comma-separated cells: a title, the tables of old against new classes, the
 * aggregate tables, then a list for each new class. The functions here mainly supply format
 * strings, which the shared section and list writers fill in. Text cells stand in double quotes,
 * numbers do not. The student table must be ready before the call.
 */
#include <cstdio>
#include <string>

#include "console/labels.h"
#include "console/sjis.h"
#include "reports/report_content.h"
#include "reports/reports.h"
#include "students/student_table.h"

namespace {

void writeOldNewTables(FILE* file) {
  const OldNewFormats formats{"\"旧＼新\","_sj, "\"%s 組\","_sj, "\"学 年\"\n"_sj,
                              "\"%s  組\""_sj,  ",%d",           ",%d\n",
                              "\"学  年\""_sj,  ",%d",           ",%d\n"};
  const SectionTexts texts{
      {"\"《新・旧組別生徒数：全体》\"\n"_sj, "\"《新・旧組別生徒数：男子》\"\n"_sj,
       "\"《新・旧組別生徒数：女子》\"\n"_sj},
      {"\n\n", "\n\n", "\n\n"}};
  writeOldNewSection(file, texts, formats, formats);
}

void writeAggregateTables(FILE* file) {
  // A row is made of a label, one cell for each class and a last cell that ends the line: with
  // three classes, "%d," and "%d\n" give 1,1,1,3 after the label.
  const AggregateFormats formats{"",
                                 ",\"%s組\""_sj,
                                 ",\"学年\"\n"_sj,
                                 {"\"人数\","_sj, "%d,", "%d\n"},
                                 {"\"キー\","_sj, "%f,", "%f\n"},
                                 {"\"%s\",", "%f,", "%f\n"},
                                 {"\"%s\",", "%d,", "%d\n"},
                                 {"\"%s\",", "%d,", "%d\n"},
                                 {"\"Op＋\","_sj, "%d,", "%d\n"},
                                 {"\"Op－\","_sj, "%d,", "%d\n"}};
  const SectionTexts texts{
      {"\"《全体集計》\"\n"_sj, "\"《男子集計》\"\n"_sj, "\"《女子集計》\"\n"_sj},
      {"\n\n", "\n\n", "\n\n"}};
  writeAggregateSection(file, texts, formats, formats, TextForm::k3);
}

// The lists stand to the right of the tables: 3 + classCount empty cells open every line.
void writeClassLists(FILE* file) {
  // With three classes this is six commas, so a list starts in the seventh cell.
  std::string indent(3 + classCount, ',');
  // The heading cells and the row cells must keep the same order. The furigana is the exception in
  // number: one heading stands over two cells.
  const ListFormats formats{
      indent.c_str(),
      {"\"組\",\"旧\",\"性\",\"氏　　　　　名\",\"キー\","_sj, "\"%s\",", "\"%s\",",
       "\"ｵﾌﾟｼｮﾝ\","_sj, "\"ふりがな\""_sj, "\n"},
      {"%d,%d,%d,\"%s\",%f", true, ",%f", ",%d", ",%d", ",%d", ",\"%s\",\"%s\"", "\n"}};
  for (int c = 1; c <= classCount; ++c) {
    std::fprintf(file, "%s\"%s 組生徒一覧\"\n"_sj, indent.c_str(), classLabel(c));
    writeClassList(file, formats, TextForm::k3, c, StudentGroup::all, hasKana != 0);
    std::fputs("\n\n", file);
  }
}

}  // namespace

bool writeK3Report(const char* fileName) {
  FILE* file = createReport(fileName);
  if (file == nullptr) return false;
  // The quote opened here is closed by the next call, so both calls together write one cell.
  std::fprintf(file, "\"『はるのにわ』%s Ｋ３形式出力ファイル"_sj, versionText);
  std::fprintf(file, "%s\"\n\n", fileName);
  writeOldNewTables(file);
  writeAggregateTables(file);
  writeClassLists(file);
  return closeReport(file);
}
