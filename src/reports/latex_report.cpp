/*
 * Writes the class assignment results as LaTeX source in a landscape or a portrait layout, both
 * through writeLatexReport: title, old/new tables, aggregate tables, class lists, end of document.
 * The functions here supply format strings, titles and page breaks, while the shared section and
 * list writers walk the classes and students and fill the strings in. Each table's column
 * specification travels inside its header string, so it has to agree with the cells those writers
 * produce. The student table and the class statistics must be filled before either entry point is
 * called.
 */
#include <cstdio>
#include <string>

#include "console/labels.h"
#include "console/sjis.h"
#include "reports/report_content.h"
#include "reports/reports.h"
#include "students/student_table.h"

namespace {

enum class Layout { landscape, portrait };

// "\begin{tabular}{" with the first column, one column per new class, then the end.
std::string classColumnSpec(const char* end) {
  // With three classes and the end "|r|}" the result is {|c|r|r|r|r|}: the label, one column per
  // class and the total, classCount + 2 in all.
  std::string spec = "\\begin{tabular}{|c";
  for (int c = 1; c <= classCount; ++c) spec += "|r";
  return spec + end;
}

// The column pieces of a class list, in the order of its header cells.
struct ListColumns {
  // Leaves the brace of the column specification open; end closes it after the variable columns.
  const char* start;
  const char* subject;
  const char* elective;
  const char* option;
  // Stands for two columns, family and given name, so it is added once and not once per name.
  const char* furigana;
  const char* end;
};

// The counts and conditions must mirror those of writeListHeader and writeListRow, or rows and
// columns disagree. Five leading landscape columns, five subjects, four electives, the option and
// the furigana give 5 + 5 + 4 + 1 + 2 = 17 columns.
std::string listColumnSpec(const ListColumns& columns, bool furigana) {
  std::string spec = columns.start;
  for (int k = 0; k < subjectCount; ++k) spec += columns.subject;
  for (int j = 0; j < listedElectiveCount(); ++j) spec += columns.elective;
  if (hasOption) spec += columns.option;
  if (furigana) spec += columns.furigana;
  return spec + columns.end;
}

void writeTitle(FILE* file, const char* fileName, Layout layout) {
  bool landscape = layout == Layout::landscape;
  std::fputs(landscape ? "\\documentstyle[12pt,landscape,b4j]{jarticle}\n\n"
                       : "\\documentstyle[12pt,b4j]{jarticle}\n\n",
             file);
  std::fputs("\\begin{document}\n\n", file);
  // The percent sign turns the rest of the line into a LaTeX comment. No line feed is written
  // before the file name, so the version and the name stay inside that comment.
  std::fputs("% 『はるのにわ』"_sj, file);
  std::fprintf(file,
               landscape ? "%s LaTeX形式出力ファイル( Landscape ) "_sj
                         : "%s LaTeX形式出力ファイル( Portrait ) "_sj,
               versionText);
  std::fprintf(file, "%s\n\n", fileName);
}

void writeOldNewTables(FILE* file) {
  // The column specification and the corner cell go out together as the start of the header line.
  // formats keeps only a pointer into this string, so it must live until the section is written.
  std::string header = classColumnSpec("|r|}   \\hline\n") + "旧＼新 & "_sj;
  OldNewFormats formats{header.c_str(), "%s 組 & "_sj, "学 年 \\\\ \\hline\n"_sj,
                        "%s  組 & "_sj, "$%2d$ & ",    "$%2d$ \\\\ \\hline\n",
                        "学  年 & "_sj, "   $%3d$ & ", "  $%3d$ \\\\ \\hline \n"};
  // The tables of one sex differ only in the year row, where a class count is padded to two places
  // instead of three; a larger number is still written in full.
  OldNewFormats bySexFormats = formats;
  bySexFormats.yearCell = "   $%2d$ & ";
  const char* end = "\\end{tabular}\n\n\\clearpage\n";
  const SectionTexts texts{{"{\\huge\\bf 《新・旧組別生徒数：全体》}\n\n"_sj,
                            "{\\Large\\bf 《新・旧組別生徒数：男子》}\n\n"_sj,
                            "{\\Large\\bf 《新・旧組別生徒数：女子》}\n\n"_sj},
                           {end, end, end}};
  writeOldNewSection(file, texts, formats, bySexFormats);
}

// The boys' and girls' tables each have a page of their own in the landscape layout and
// share one page in the portrait layout.
void writeAggregateTables(FILE* file, Layout layout) {
  std::string header = classColumnSpec("|r|} \\hline\n");
  const char* last = "$%3d$ \\\\ \\hline\n";
  // The header string ends without a label and each class cell opens with &, which leaves the
  // corner cell empty. In the other rows the head and the class cells end in & and the last cell
  // does not, so every row has classCount + 2 cells.
  const AggregateFormats formats{header.c_str(),
                                 "& %s組"_sj,
                                 "& 学年 \\\\ \\hline\n"_sj,
                                 {"人数 & "_sj, "$%3d$ & ", last},
                                 {"キー & "_sj, "$%5.2f$ & ", "$%5.2f$ \\\\ \\hline\n"},
                                 {"%s &", "$%5.2f$ & ", "$%5.2f$ \\\\ \\hline\n"},
                                 {"%s &", "$%5d$ & ", "$%5d$ \\\\ \\hline\n"},
                                 {"%s & ", "$%3d$ & ", last},
                                 {"Op＋ & "_sj, "$%3d$ & ", last},
                                 {"Op－& "_sj, "$%3d$ & ", last}};
  // Differs from formats only in blanks; cells, widths and decimals are the same.
  const AggregateFormats bySexFormats{header.c_str(),
                                      "& %s組 "_sj,
                                      "& 学年 \\\\ \\hline\n"_sj,
                                      {"人数 & "_sj, " $%3d$ &  ", last},
                                      {"キー & "_sj, " $%5.2f$ & ", "$%5.2f$ \\\\ \\hline\n"},
                                      {"%s & ", " $%5.2f$ & ", "$%5.2f$ \\\\ \\hline\n"},
                                      {"%s & ", " $%5d$ & ", "$%5d$ \\\\ \\hline\n"},
                                      {"%s & ", " $%3d$ & ", last},
                                      {"Op＋ & "_sj, " $%3d$ & ", last},
                                      {"Op－ & "_sj, " $%3d$ & ", last}};
  const char* allTitle = "{\\huge\\bf 《全体集計表》}\n\n"_sj;
  const char* boysTitle = "\\clearpage\n\n{\\huge\\bf 《男子集計表》}\n\n"_sj;
  const char* end = "\\end{tabular}\n\n\n";
  if (layout == Layout::landscape) {
    const SectionTexts texts{
        {allTitle, boysTitle, "\\clearpage\n\n{\\huge\\bf 《女子集計表》}\n\n"_sj},
        {end, end, end}};
    writeAggregateSection(file, texts, formats, bySexFormats, TextForm::latex);
  } else {
    // The girls' title has no \clearpage in this branch, which keeps it on the boys' page; the
    // \vspace sets the two tables apart.
    const char* sharedPageEnd = "\\end{tabular}\n\n\n\\vspace{2zh}\n";
    const SectionTexts texts{{allTitle, boysTitle, "{\\huge\\bf 《女子集計表》}\n\n"_sj},
                             {end, sharedPageEnd, sharedPageEnd}};
    writeAggregateSection(file, texts, formats, bySexFormats, TextForm::latex);
  }
}

// From six subjects on, scores get one decimal: narrower columns for the wider table.
void writeLandscapeLists(FILE* file, bool furigana) {
  // The five fixed columns are class, old class, sex, name and key.
  const ListColumns columns{"\\begin{tabular}{|c|c|c|c|c|", "c|", "c|", "r|", "ll|", "} \\hline\n"};
  std::string header = listColumnSpec(columns, furigana) + "組&旧&性&氏　　　　　名&キー"_sj;
  bool fewSubjects = subjectCount <= 5;
  // The flag true makes the row start take five values, old class included, and must match its
  // five conversions. A score of 65.5 is written as 65.50 with five subjects and as 65.5 with six,
  // while the key keeps two decimals. The furigana header holds a second, empty cell because the
  // rows fill two.
  const ListFormats formats{
      "",
      {header.c_str(), " &%s ", "& %s ", "& Op ", "& ふりがな & "_sj, "\\\\ \\hline\n"},
      {"$%2d$ & $%2d$ & $%d$ & %s & $%5.2f$ ", true, fewSubjects ? " &$%5.2f$ " : " &$%4.1f$ ",
       fewSubjects ? " &$%5d$ " : " &$%4d$ ", " &$%d$ ", " &$%2d$ ", " &%s & %s",
       "\\\\ \\hline\n"}};
  for (int c = 1; c <= classCount; ++c) {
    // A class with no student of one sex still gets that page, its table holding the header line
    // alone.
    for (StudentGroup group : {StudentGroup::boys, StudentGroup::girls}) {
      std::fputs("\\clearpage\n\n", file);
      std::fprintf(file,
                   group == StudentGroup::boys ? "{\\huge\\bf 《%s組男子生徒一覧表》}\n\n"_sj
                                               : "{\\huge\\bf 《%s組女子生徒一覧表》}\n\n"_sj,
                   classLabel(c));
      writeClassList(file, formats, TextForm::latex, c, group, furigana);
      std::fputs("\\end{tabular}\n", file);
    }
  }
}

void writePortraitLists(FILE* file, bool furigana) {
  const ListColumns columns{"\\begin{tabular}{|cccc", "c", "c", "|r", "ll|", "|} \\hline\n"};
  std::string header = listColumnSpec(columns, furigana) + "組&性&氏　　　　　名&キー"_sj;
  // The flag false leaves out the old class, so the row start takes four values. Key and scores
  // have one decimal whatever the number of subjects.
  const ListFormats formats{"",
                            {header.c_str(), " &%s ", "&%s", "&O", "& & ", "\\\\ \\hline\n"},
                            {"$%2d$ & $%d$ & %s & $%4.1f$ ", false, " &$%4.1f$ ", " &$%4d$ ",
                             " &$%d$ ", " &$%2d$ ", " &%s & %s", "\\\\ \\hline\n"}};
  // Written after the old/new and aggregate tables, so the narrower column gap applies to the
  // class lists only.
  std::fputs("\\setlength{\\tabcolsep}{0.5mm}\n", file);
  for (int c = 1; c <= classCount; ++c) {
    std::fputs("\\clearpage\n\n", file);
    std::fprintf(file, "{\\huge\\bf 《%s組生徒一覧表》}\n\n"_sj, classLabel(c));
    writeClassList(file, formats, TextForm::latex, c, StudentGroup::all, furigana);
    std::fputs("\\end{tabular}\n", file);
  }
}

bool writeLatexReport(const char* fileName, int withFurigana, Layout layout) {
  // The columns need both the request and furigana in the data; otherwise the specification, the
  // header and the rows all go without them.
  bool furigana = hasKana && withFurigana;
  FILE* file = createReport(fileName);
  if (file == nullptr) return false;
  writeTitle(file, fileName, layout);
  writeOldNewTables(file);
  writeAggregateTables(file, layout);
  if (layout == Layout::landscape)
    writeLandscapeLists(file, furigana);
  else
    writePortraitLists(file, furigana);
  std::fputs("\\end{document}\n", file);
  // The single writes are not checked one by one: a failure in any of them shows here as false,
  // and the previous report is then kept.
  return closeReport(file);
}

}  // namespace

// Any nonzero withFurigana asks for the furigana columns.
bool writeLatexLandscape(const char* fileName, int withFurigana) {
  return writeLatexReport(fileName, withFurigana, Layout::landscape);
}

bool writeLatexPortrait(const char* fileName, int withFurigana) {
  return writeLatexReport(fileName, withFurigana, Layout::portrait);
}
