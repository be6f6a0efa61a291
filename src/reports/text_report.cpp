/*
 * Writes the plain text report: a heading with the version and the file name, then the old/new
 * class tables, the aggregate tables and a student list for each class. The helpers here supply
 * titles and printf formats, and the section writers they call produce the rows. One FILE handle
 * passes through the three helpers, so the order of the calls is the order of the report.
 */
#include <cstdio>

#include "console/labels.h"
#include "console/sjis.h"
#include "reports/report_content.h"
#include "reports/reports.h"
#include "students/student_table.h"

namespace {

void writeOldNewTables(FILE* file) {
  const OldNewFormats formats{"旧＼新"_sj, " %s組"_sj,  " 学年\n"_sj, "%s  組"_sj, "   %2d",
                              "  %3d\n",   "学  年"_sj, "   %2d",     "  %3d\n"};
  const SectionTexts texts{{"《新・旧組別生徒数：全体》\n"_sj, "《新・旧組別生徒数：男子》\n"_sj,
                            "《新・旧組別生徒数：女子》\n"_sj},
                           {"\n\n", "\n\n", "\n\n"}};
  writeOldNewSection(file, texts, formats, formats);
}

void writeAggregateTables(FILE* file) {
  const AggregateFormats formats{"    ",
                                 "  %s組"_sj,
                                 "  学年\n"_sj,
                                 {"人数"_sj, "   %3d", "   %3d\n"},
                                 {"キー"_sj, " %5.2f", " %5.2f\n"},
                                 {"%s", " %5.2f", " %5.2f\n"},
                                 {"%s", " %5d", " %5d\n"},
                                 {"%s", "   %3d", "   %3d\n"},
                                 {"Op＋"_sj, "   %3d", "   %3d\n"},
                                 {"Op－"_sj, "   %3d", "   %3d\n"}};
  const SectionTexts texts{{"《全体集計》\n"_sj, "《男子集計》\n"_sj, "《女子集計》\n"_sj},
                           {"\n\n", "\n\n", "\n\n"}};
  writeAggregateSection(file, texts, formats, formats, TextForm::plain);
}

void writeClassLists(FILE* file) {
  const ListFormats formats{
      "",
      {"組 旧 性 氏　　　　　名 キー"_sj, "  %s", " %s", " ｵﾌﾟｼｮﾝ "_sj, "  ふりがな"_sj, "\n"},
      {"%2d(%2d) %d %s %5.2f", true, " %5.2f", "%5d ", " %d ", " %2d     ", " %s  %s", "\n"}};
  // Classes count from 1, so classCount itself is the last class listed.
  for (int c = 1; c <= classCount; ++c) {
    std::fprintf(file, "《%s組生徒一覧表》\n"_sj, classLabel(c));
    writeClassList(file, formats, TextForm::plain, c, StudentGroup::all, hasKana != 0);
    std::fputs("\n\n", file);
  }
}

}  // namespace

bool writeTextReport(const char* fileName) {
  FILE* file = createReport(fileName);
  // Nothing has been opened on this path, so it returns without going through closeReport.
  if (file == nullptr) return false;
  std::fprintf(file, "『はるのにわ』%s テキスト形式出力ファイル "_sj, versionText);
  std::fprintf(file, "%s\n\n", fileName);
  writeOldNewTables(file);
  writeAggregateTables(file);
  writeClassLists(file);
  // The results of the single writes are not looked at, so the caller's answer comes from
  // closeReport alone.
  return closeReport(file);
}
