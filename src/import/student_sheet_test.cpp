/*
 * Runs small sheets, written as strings, through readStudentSheet and, when that finds no fault,
 * through dataFileText, then compares the data file, the faults and the notes with the exact text
 * expected. Most tests go through importSheet, which gives all three back together. The wider
 * tests are tables of cases in a loop, whose label is printed when one fails. Sheets and expected
 * texts are written in UTF-8 here and converted where a test needs CP932 or UTF-16.
 */
#include "import/student_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/csv_text.h"
#include "import/data_file_text.h"
#include "platform/text_encoding.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// What one import leaves behind. dataFile stays empty when reading the sheet gave a fault, which
// the fault tests check.
struct Imported {
  std::string dataFile;
  Lines faults;
  Lines notes;
};

Imported importSheet(const std::string& csv, ImportOptions options = {}) {
  // The messages and notes of an import begin with this name, so the expected texts below repeat
  // it.
  ImportFaults faults{"名簿.csv", {}};
  YearGroupSheet sheet = readStudentSheet(csv, options, faults);
  Imported result;
  // Written only from a sheet without faults, since a faulty one may lack rows or names.
  if (!faults.any()) result.dataFile = dataFileText(sheet, "名簿.csv", faults);
  // Copied after dataFileText has had the same faults object, so a fault added while writing would
  // show as well.
  result.faults = faults.lines;
  result.notes = sheet.notes;
  return result;
}

// The data file without its comment line, as UTF-8 with LF line ends.
std::string yearGroupLines(const std::string& dataFile) {
  std::string lines;
  // The comment line ends at the first CR LF, and the two bytes of that line end are passed over
  // with it.
  std::size_t start = dataFile.find("\r\n");
  std::string utf8, fault;
  // A file with no line end, or one that is not CP932, gives an empty text. No case expects that,
  // so its comparison fails.
  if (start == std::string::npos ||
      !cellToUtf8(dataFile.substr(start + 2), CsvEncoding::cp932, utf8, fault))
    return "";
  for (char c : utf8)
    if (c != '\r') lines.push_back(c);
  return lines;
}

// UTF-8 text (of characters below U+10000) as UTF-16 with its byte-order mark.
std::string utf16(const std::string& utf8, bool bigEndian) {
  // The mark goes first in the byte order asked for, because readStudentSheet tells the order from
  // it.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length of the sequence: below 0x80 one byte, below 0xE0 two,
    // otherwise three.
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    unsigned code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    // Each further byte adds six bits. For 組, E7 B5 84, the lead leaves 7, then 0x1F5, then
    // 0x7D44.
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (utf8[i + k] & 0x3F);
    i += length;
    char high = static_cast<char>(code >> 8), low = static_cast<char>(code & 0xFF);
    // Built from a list of characters, so the zero high byte of an ASCII character is kept: a tab
    // becomes 00 09 or 09 00. Built from a C string, it would end at the zero.
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

// The columns in an order of the teacher's own; a name with an ASCII blank, quoted as a
// spreadsheet quotes it; marks of every kind; an empty option counts as 0; furigana in one
// column.
TEST(StudentSheet, WritesTheDataFileInTheProgramsLayout) {
  // The columns stand in another order than in the data file, so a reader that went by position
  // would fail. Between them the rows use three forms for boy and girl, and blanks of both widths
  // in the furigana.
  const std::string csv =
      "氏名,性別,組,番,A:音楽,A:美術,B:書道,国語,数学,キー,オプション,ふりがな\r\n"
      "\"山田 太郎\",男,1,1,○,,1,80,65,72.5,-2,やまだ たろう\r\n"
      "佐藤花子,女子,1,2,0,1,×,70,66.5,68.25,,さとう　はなこ\r\n"
      "鈴木一郎,M,10,12,x,0,,50.10,60,55,12,すずき いちろう\r\n";
  Imported imported = importSheet(csv);
  ASSERT_EQ(imported.faults, Lines{});
  // The ASCII blank in the first name comes out full-width, while family and given furigana are
  // written as two fields. The marks 0, 1 and × of the second row become 0 1 0, its empty option
  // becomes 0, and 50.10 in the third loses its last zero as a subject score.
  EXPECT_EQ(imported.dataFile,
            dosText("% 『はるのにわ』 Ver.2.06 名簿.csv から作成\n"
                    "^\n"
                    "!\n"
                    "[ 音楽 美術\n"
                    "] 書道\n"
                    "# 組 番 性 氏名 キー 国語 数学\n"
                    "$ 1  1 0 山田　太郎      72.50     80     65 1 0 1 -2 やまだ たろう\n"
                    "$ 1  2 1 佐藤花子        68.25     70   66.5 0 1 0  0 さとう はなこ\n"
                    "$ 10 12 0 鈴木一郎        55.00   50.1     60 0 0 0 12 すずき いちろう\n"));
}

// No set C, option or furigana: their lines and fields are left out; the key is the mean of
// the named subjects, rounded half up; rows are sorted by old class and number on request.
TEST(StudentSheet, KeyFromSubjectsAndSortedRows) {
  // The rows are in neither class nor number order, and the scores are chosen so that two of the
  // three means fall on a half.
  const std::string csv =
      "組,番,性,氏名,国語,数学,英語\n"
      "2,1,1,花子,70.01,71,71\n"
      "1,2,0,次郎,-1,-1,-1.01\n"
      "1,1,0,太郎,80,65,72.5\n";
  ImportOptions options;
  // 数学 is left out on purpose, so a key that took in all the subjects would differ: the first
  // class's 太郎 gets (80 + 72.5) / 2 = 76.25, not the mean of three.
  options.keyFrom = {"国語", "英語"};
  options.sortByOldClass = true;
  Imported imported = importSheet(csv, options);
  ASSERT_EQ(imported.faults, Lines{});
  // 70.01 and 71 average 70.505 and become 70.51; -1 and -1.01 average -1.005 and become -1.01,
  // the half going away from zero on both sides.
  EXPECT_EQ(imported.dataFile, dosText("% 『はるのにわ』 Ver.2.06 名簿.csv から作成\n"
                                       "[\n"
                                       "]\n"
                                       "# 組 番 性 氏名 キー 国語 数学 英語\n"
                                       "$ 1  1 0 太郎            76.25     80     65   72.5\n"
                                       "$ 1  2 0 次郎            -1.01     -1     -1  -1.01\n"
                                       "$ 2  1 1 花子            70.51  70.01     71     71\n"));
}

// The result shared by the cases that write the same single student under different headings,
// encodings or separators.
const std::string plainYearGroup = "[\n]\n# 組 番 性 氏名 キー\n$ 1  1 0 山田            50.00\n";

// notes comes last and defaults to none, so a case that leaves it out also checks that the import
// had nothing to remark on.
struct SheetCase {
  const char* what;
  std::string csv;
  std::string yearGroup;  // the data file after its comment line
  Lines notes = {};
};

// Headings, marks and numbers as teachers type them, and the forms files come in, each read
// as the teacher meant it.
TEST(StudentSheet, ReadsTheSheetAsTheTeacherMeantIt) {
  // Furigana adds the line ^ at the top and a field at the end of the student's line. The option
  // below does the same with !, and a sheet with neither has neither line.
  const std::string kanaYearGroup =
      "^\n[\n]\n# 組 番 性 氏名 キー\n$ 1  1 0 山田            50.00 やまだ たろう\n";
  const std::string optionYearGroup =
      "!\n[\n]\n# 組 番 性 氏名 キー\n$ 1  1 0 山田            50.00 -3\n";
  const std::string plainRow = "1,1,0,山田,50\n";
  // Some cases differ by what stands beside a column: 合計 is the key when there is no other key
  // column, but a subject next to キー. A bare C: over an empty column adds the line & although the
  // set has no elective.
  const SheetCase cases[] = {
      {"blanks inside headings, full-width letters", "組,ＮＯ,性　別,氏　名,キー\n" + plainRow,
       plainYearGroup},
      {"No. and 合計", "組,No.,性,氏名,合計\n" + plainRow, plainYearGroup},
      {"№ and 総合", "組,№,性,氏名,総合\n" + plainRow, plainYearGroup},
      {"出席番号 and キー得点", "組,出席番号,性,氏名,キー得点\n" + plainRow, plainYearGroup},
      {"番号, English headings in capitals", "クラス,番号,SEX,Name,KEY\n" + plainRow,
       plainYearGroup},
      {"a 合計 beside the key is a subject", "組,番,性,氏名,キー,合計\n1,1,0,山田,50,80\n",
       "[\n]\n# 組 番 性 氏名 キー 合計\n$ 1  1 0 山田            50.00     80\n"},
      {"ﾌﾘｶﾞﾅ", "組,番,性,氏名,キー,ﾌﾘｶﾞﾅ\n1,1,0,山田,50,やまだ たろう\n", kanaYearGroup},
      {"よみがな", "組,番,性,氏名,キー,よみがな\n1,1,0,山田,50,やまだ たろう\n", kanaYearGroup},
      {"読み仮名", "組,番,性,氏名,キー,読み仮名\n1,1,0,山田,50,やまだ たろう\n", kanaYearGroup},
      {"オプション値", "組,番,性,氏名,キー,オプション値\n1,1,0,山田,50,-3\n", optionYearGroup},
      {"opt", "組,番,性,氏名,キー,opt\n1,1,0,山田,50,-3\n", optionYearGroup},
      {"ｵﾌﾟｼｮﾝ", "組,番,性,氏名,キー,ｵﾌﾟｼｮﾝ\n1,1,0,山田,50,-3\n", optionYearGroup},
      {"option", "組,番,性,氏名,キー,option\n1,1,0,山田,50,-3\n", optionYearGroup},
      {"the forms of elective headings",
       "組,番,性,氏名,キー,選択A:音楽,A-美術,A 書道,Ａ：体育,b-物理,Ｃ：地理\n"
       "1,1,0,山田,50,1,0,1,0,○,×\n",
       "[ 音楽 美術 書道 体育\n] 物理\n& 地理\n# 組 番 性 氏名 キー\n"
       "$ 1  1 0 山田            50.00 1 0 1 0 1 0\n"},
      {"set C declared by its letter over an empty column",
       "組,番,性,氏名,キー,C:\n1,1,0,山田,50,\n",
       "[\n]\n&\n# 組 番 性 氏名 キー\n$ 1  1 0 山田            50.00\n"},
      {"full-width digits, sign and point",
       "組,番,性,氏名,キー,国語\n１,１,0,山田,８５,７２．５\n1,2,0,林,－５,０\n",
       "[\n]\n# 組 番 性 氏名 キー 国語\n$ 1  1 0 山田            85.00   72.5\n"
       "$ 1  2 0 林              -5.00      0\n"},
      {"a title, a date and a blank row above the headings",
       "2027年度 1年 名簿,,,,\n作成 2027/03/01,,,,\n,,,,\n組,番,性,氏名,キー\n" + plainRow,
       plainYearGroup,
       {"名簿.csv: 見出しは 4 行目にあるので、その上の 3 行を読み飛ばしました。"}},
      {"semicolons",
       "組;番;性;氏名;キー\n1;1;0;山田;50\n",
       plainYearGroup,
       {"名簿.csv: セミコロン (;) 区切りのファイルとして読みました。"}},
      {"tabs in CP932",
       utf8ToCp932("組\t番\t性\t氏名\tキー\r\n1\t1\t0\t山田\t50\r\n"),
       plainYearGroup,
       {"名簿.csv: タブ区切りのファイルとして読みました。"}},
      {"Unicode text: UTF-16 with tabs",
       utf16("組\t番\t性\t氏名\tキー\r\n1\t1\t0\t山田\t50\r\n", false),
       plainYearGroup,
       {"名簿.csv: タブ区切りのファイルとして読みました。"}},
      {"UTF-16 big-endian with commas", utf16("組,番,性,氏名,キー\n" + plainRow, true),
       plainYearGroup},
  };
  // The checks are EXPECT and not ASSERT, so one failing case does not hide those after it.
  for (const SheetCase& c : cases) {
    Imported imported = importSheet(c.csv);
    EXPECT_EQ(imported.faults, Lines{}) << c.what;
    EXPECT_EQ(yearGroupLines(imported.dataFile), c.yearGroup) << c.what;
    EXPECT_EQ(imported.notes, c.notes) << c.what;
  }
}

TEST(StudentSheet, ReadsEveryMarkOfTakenAndNotTaken) {
  // The mark as typed and the flag the data file must show for it. Look-alikes are listed one by
  // one, such as the three circles or the long vowel signs beside the minus, because they are
  // different characters that look the same to a teacher. An empty cell means not taken, and
  // blanks around a mark do not count.
  const struct {
    const char* mark;
    char flag;
  } marks[] = {{"○", '1'},    {"〇", '1'}, {"◯", '1'}, {"1", '1'},    {"１", '1'}, {"有", '1'},
               {"あり", '1'}, {"レ", '1'}, {"ﾚ", '1'}, {"✓", '1'},    {"", '0'},   {"0", '0'},
               {"０", '0'},   {"×", '0'},  {"✕", '0'}, {"x", '0'},    {"X", '0'},  {"-", '0'},
               {"－", '0'},   {"ー", '0'}, {"ｰ", '0'}, {"なし", '0'}, {"無", '0'}, {" 1 ", '1'}};
  for (const auto& m : marks) {
    Imported imported =
        importSheet("組,番,性,氏名,キー,A:音楽\n1,1,0,山田,50," + std::string(m.mark) + "\n");
    EXPECT_EQ(imported.faults, Lines{}) << m.mark;
    std::string lines = yearGroupLines(imported.dataFile);
    // With no furigana or option, the elective is the last field, so the text must end in a blank,
    // the flag and the line end.
    EXPECT_EQ(lines.substr(lines.size() - 3), std::string(" ") + m.flag + "\n") << m.mark;
  }
}

// faults is the complete list in order. The two option lists come last with empty defaults, as few
// cases need them.
struct FaultCase {
  const char* what;
  std::string csv;
  Lines faults;
  std::vector<std::string> ignored = {};
  std::vector<std::string> keyFrom = {};
};

// The required headings, a key and one subject: six cells for the rows below it. It is also used
// by the encoding test at the end.
const std::string head = "組,番,性,氏名,キー,国語\n";

TEST(StudentSheet, NamesEveryFaultByRowAndHeading) {
  // The lists are compared whole, so an extra message fails a case just as a missing one does, and
  // so does another order. Rows come in file order, and within a row the order is that of
  // readStudent, not of the columns: in the case about scores, 国語 is reported before キー though it
  // stands to its right, because the subjects are read before the key. Faults of the headings and
  // columns come before those of the rows.
  const FaultCase cases[] = {
      {"a required column is missing",
       "組,番,性,キー\n1,1,0,50\n",
       {"名簿.csv: 「氏名」の列がありません（見出しは 氏名、名前、name のどれか）。"}},
      {"sex, class and number outside their forms",
       head + "1,1,2,山田,50,60\n0,x,女,佐藤,50,60\n11,3,f,鈴木,50,60\n",
       {"名簿.csv の 2 行目「性」: 「2」は性別として読めません。男子は 0・男・男子・M、女子は "
        "1・女・女子・F のどれかで書いて下さい。",
        "名簿.csv の 3 行目「組」: 「0」は組として読めません。1 から 10 の整数で書いて下さい。",
        "名簿.csv の 3 行目「番」: 「x」は番号として読めません。1 から 450 の整数で書いて下さい。",
        "名簿.csv の 4 行目「組」: 「11」は組として読めません。1 から 10 の整数で書いて下さい。"}},
      {"scores: not a number, three decimals, out of range, missing; harmless zeros pass",
       "組,番,性,氏名,キー,国語,数学\n1,1,0,山田,abc,50.125,50.100\n1,2,0,佐藤,327.68,,-327.67\n",
       {"名簿.csv の 2 行目「国語」: 「50.125」は小数が 3 桁以上あります。得点は小数第 2 "
        "位までです。",
        "名簿.csv の 2 行目「キー」: 「abc」は得点として読めません。数で書いて下さい。",
        "名簿.csv の 3 行目「国語」: 得点がありません。",
        "名簿.csv の 3 行目「キー」: 「327.68」は得点の範囲 -327.67 から 327.67 を超えています。"}},
      {"a name or furigana that would be cut",
       "組,番,性,氏名,キー,ふりがな姓,ふりがな名\n"
       "1,1,0,長谷川　健太郎ab,50,はせがわ,けんたろう\n"
       "1,2,0,林,50,りん,あいうえおかきくけこ\n",
       {"名簿.csv の 2 行目「氏名」: 「長谷川　健太郎ab」は 16 バイトあります。氏名は Shift-JIS "
        "で 14 バイト（全角 7 文字）までです。",
        "名簿.csv の 3 行目「ふりがな名」: 「あいうえおかきくけこ」は 20 バイトあります。ふりがな"
        "は Shift-JIS で 19 バイト（全角 9 文字）までです。"}},
      {"characters CP932 cannot hold",
       head + "1,1,0,𠮷田,50,60\n1,2,1,絵文字😀,50,60\n",
       {"名簿.csv の 2 行目「氏名」: 「𠮷田」の「𠮷」(U+20BB7) は Shift-JIS (CP932) にない文字"
        "です。",
        "名簿.csv の 3 行目「氏名」: 「絵文字😀」の「😀」(U+1F600) は Shift-JIS (CP932) にない"
        "文字です。"}},
      {"a name or furigana a spreadsheet would take for a formula",
       "組,番,性,氏名,キー,ふりがな\n1,1,0,=1+1,50,や まだ\n1,2,0,@x,50,+や まだ\n"
       "1,3,0,-a,50,い -ち\n",
       {"名簿.csv の 2 行目「氏名」: 「=1+1」は「=」で始まっています。表計算ソフトが K3 の帳票を"
        "開くと式と取り違えるので、始めの文字を変えて下さい。",
        "名簿.csv の 3 行目「氏名」: 「@x」は「@」で始まっています。表計算ソフトが K3 の帳票を開"
        "くと式と取り違えるので、始めの文字を変えて下さい。",
        "名簿.csv の 3 行目「ふりがな」: 「+や」は「+」で始まっています。表計算ソフトが K3 の帳票"
        "を開くと式と取り違えるので、始めの文字を変えて下さい。",
        "名簿.csv の 4 行目「氏名」: 「-a」は「-」で始まっています。表計算ソフトが K3 の帳票を開"
        "くと式と取り違えるので、始めの文字を変えて下さい。",
        "名簿.csv の 4 行目「ふりがな」: 「-ち」は「-」で始まっています。表計算ソフトが K3 の帳票"
        "を開くと式と取り違えるので、始めの文字を変えて下さい。"}},
      {"furigana without a blank between family and given name, and none at all",
       "組,番,性,氏名,キー,ふりがな\n1,1,0,山田,50,やまだたろう\n1,2,0,林,50,\n",
       {"名簿.csv の 2 行目「ふりがな」: 「やまだたろう」は姓と名の間に空白がありません。",
        "名簿.csv の 3 行目「ふりがな」: ふりがながありません。"}},
      {"a duplicated class and number",
       head + "1,1,0,山田,50,60\n1,2,0,林,50,60\n1,1,1,佐藤,50,60\n",
       {"名簿.csv の 4 行目「番」: 1 組 1 番は 2 行目にもあります。"}},
      {"a text column that cannot be placed, and one the teacher ignores",
       "組,番,性,氏名,キー,国語,備考,メモ\n1,1,0,山田,50,60,欠席,あ\n",
       {"名簿.csv の 1 行目「備考」: この列はどこに置くか分かりません（数の入っていない列は科目"
        "になりません）。要らない列なら --ignore 備考 を付けて下さい。"},
       {"メモ"}},
      {"a heading that would drive the terminal is shown harmless",
       "組,番,性,氏名,キー,\"\033[2J\"\n1,1,0,山田,50,あ\n",
       {"名簿.csv の 1 行目「\\x1B[2J」: この列はどこに置くか分かりません（数の入っていない列は"
        "科目になりません）。要らない列なら --ignore \\x1B[2J を付けて下さい。"}},
      {"an ignored heading that is not there",
       head + "1,1,0,山田,50,60\n",
       {"名簿.csv: --ignore の「メモ」という見出しの列がありません。"},
       {"メモ"}},
      {"a heading twice, and an elective without a name",
       "組,番,性,氏名,キー,名前,A:\n1,1,0,山田,50,山田,1\n",
       {"名簿.csv の 1 行目「名前」: 「氏名」の列が二つあります（前の列は「氏名」）。",
        "名簿.csv の 1 行目「A:」: 選択科目の名前がありません（例「A:音楽」）。"}},
      {"a key column and --key-from at once; a --key-from subject that is not there",
       head + "1,1,0,山田,50,60\n",
       {"名簿.csv: 「キー」の列があるので --key-from は使えません。どちらか一方にして下さい。"},
       {},
       {"国語"}},
      {"a --key-from subject that is not there",
       "組,番,性,氏名,国語\n1,1,0,山田,60\n",
       {"名簿.csv: --key-from の「数学」という科目の列がありません。"},
       {},
       {"国語", "数学"}},
      {"an option that is not a whole number of 16 bits",
       "組,番,性,氏名,キー,オプション\n1,1,0,山田,50,1.5\n1,2,0,林,50,32768\n",
       {"名簿.csv の 2 行目「オプション」: 「1.5」はオプションとして読めません。-32768 から 32767 "
        "の整数で書いて下さい。",
        "名簿.csv の 3 行目「オプション」: 「32768」はオプションとして読めません。-32768 から "
        "32767 の整数で書いて下さい。"}},
      {"a control character in a name",
       head + "1,1,0,\"山田\t太郎\",50,60\n",
       {"名簿.csv の 2 行目「氏名」: 「山田\\x09太郎」に改行やタブなどの制御文字があります。"}},
      {"a quote left open",
       head + "1,1,0,\"山田,50,60\n",
       {"名簿.csv: 2 行目で開いた「\"」がファイルの終わりまで閉じていません。",
        "名簿.csv: 生徒の行がありません。"}},
      {"no student row", head, {"名簿.csv: 生徒の行がありません。"}},
      {"marks under a heading that is no elective heading",
       "組,番,性,氏名,キー,D:音楽,A音楽\n1,1,0,山田,50,1,○\n1,2,0,林,50,0,\n",
       {"名簿.csv の 1 行目「D:音楽」: この列は 1 や ○ のような印だけなので、科目にはなりません。"
        "選択科目なら見出しを A:音楽、A：音楽、A-音楽、A 音楽、選択A:音楽 のような形にして下さい"
        "（A、B、C のどれか）。",
        "名簿.csv の 1 行目「A音楽」: この列は 1 や ○ のような印だけなので、科目にはなりません。"
        "選択科目なら見出しを A:音楽、A：音楽、A-音楽、A 音楽、選択A:音楽 のような形にして下さい"
        "（A、B、C のどれか）。"}},
      {"a mark that is neither taken nor not taken",
       "組,番,性,氏名,キー,A:音楽\n1,1,0,山田,50,済\n",
       {"名簿.csv の 2 行目「A:音楽」: 「済」は選択科目の印として読めません。履修は 1、○、〇、◯、"
        "有、あり、レ、✓、履修しないは 0、×、✕、x、-、ー、なし、無、空の欄 "
        "のどれかで書いて下さい。"}},
      {"scores with a unit: one fault for each column, none for its rows",
       "組,番,性,氏名,キー,国語\n1,1,0,山田,50点,85点\n1,2,0,林,60点,９０ 点\n",
       {"名簿.csv の 1 行目「キー」: この列の得点に単位「点」が付いています。数だけを書いて下さい"
        "（表計算ソフトの表示形式で付けた単位なら、CSV に保存するとき「表示どおりに保存」を外して"
        "下さい）。",
        "名簿.csv の 1 行目「国語」: この列の得点に単位「点」が付いています。数だけを書いて下さい"
        "（表計算ソフトの表示形式で付けた単位なら、CSV に保存するとき「表示どおりに保存」を外して"
        "下さい）。"}},
      {"no row among the first ten holds the required headings: one message",
       "学年名簿\n組,番,名前,メモ\n1,1,山田,あ\n",
       {"名簿.csv: 「性」の列がありません（見出しは 性、性別、sex のどれか）。「キー」の列があり"
        "ません（見出しは キー、キー・データ、key、キー得点、合計、総合 のどれか）。"}},
      {"a UTF-16 byte-order mark before bytes that are no UTF-16",
       "\xFF\xFE\x44\xD8\x41\x00",
       {"名簿.csv: UTF-16 の印 (BOM) で始まっていますが、UTF-16 として読めません。"}},
      {"a file in none of the encodings: one message",
       utf8ToCp932(head) + "1,1,0,\xFF\xFE,50,60\n1,2,0,\xFF,50,60\n",
       {"名簿.csv: UTF-8、UTF-16 (BOM 付き)、Shift-JIS (CP932) のどれとしても読めません。表計算"
        "ソフトで CSV を「UTF-8」で保存し直して下さい。"}},
  };
  // The options are built afresh for each case, so nothing ignored in one carries over to the
  // next.
  for (const FaultCase& c : cases) {
    ImportOptions options;
    options.ignored = c.ignored;
    options.keyFrom = c.keyFrom;
    Imported imported = importSheet(c.csv, options);
    EXPECT_EQ(imported.faults, c.faults) << c.what;
    // A sheet with any fault must give no data file at all, not one with the good rows.
    EXPECT_EQ(imported.dataFile, "") << c.what;
  }
}

// Starts each heading with a comma, so the result can be appended to a heading line: 科目 and 2 give
// ,科目1,科目2.
std::string numberedColumns(const std::string& prefix, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += "," + prefix + std::to_string(i);
  return out;
}

// Goes exactly one over three limits at once: 12 subjects for 11, 15 electives in set B for 14,
// and 451 students for 450. Each has to give one message for the file, with none for the single
// rows.
TEST(StudentSheet, RefusesMoreThanTheTablesHold) {
  std::string csv =
      "組,番,性,氏名,キー" + numberedColumns("科目", 12) + numberedColumns("B:選", 15) + "\n";
  // Splits s into its last digit and the rest, so no two students share class and number and no
  // duplicate is reported. The class stays within 1 to 10, and the number reaches 46: s = 451
  // gives class 2, number 46.
  for (int s = 1; s <= 451; ++s) {
    csv += std::to_string(s % 10 + 1) + "," + std::to_string(s / 10 + 1) + ",0,名,50";
    csv += ",50,50,50,50,50,50,50,50,50,50,50,50";
    // Fifteen commas after the last score make fifteen empty elective cells, which count as not
    // taken and cause no fault.
    csv += std::string(15, ',') + "\n";
  }
  Imported imported = importSheet(csv);
  // The columns are counted while the names are read, before the rows, and the elective sets
  // before the subjects, which gives this order.
  EXPECT_EQ(imported.faults, (Lines{"名簿.csv: 選択科目 B の列が 15 あります。上限は 14 です。",
                                    "名簿.csv: 科目の列が 12 あります。上限は 11 です。",
                                    "名簿.csv: 生徒の行が 451 あります。上限は 450 です。"}));
}

// The sheet is read in the encoding it is in, and the data file holds the same characters.
TEST(StudentSheet, ReadsCp932AndUtf8WithAByteOrderMarkAlike) {
  // 髙 and ① are in CP932 but not in the basic JIS X 0208 set, so a narrower Shift-JIS conversion
  // would fail on them.
  const std::string csv = head + "1,1,0,\"髙橋 ①\",50,60\r\n";
  Imported fromCp932 = importSheet(utf8ToCp932(csv));
  Imported fromUtf8 = importSheet("\xEF\xBB\xBF" + csv);
  // Checking one import for faults is enough: if the other had any, its data file would be empty
  // and the comparison below would fail.
  ASSERT_EQ(fromCp932.faults, Lines{});
  EXPECT_EQ(fromUtf8.dataFile, fromCp932.dataFile);
  // Looks for the student's line as CP932 bytes, with the blank in the name made full-width.
  EXPECT_NE(fromUtf8.dataFile.find(utf8ToCp932("$ 1  1 0 髙橋　①")), std::string::npos);

  // Told the wrong encoding, the headings cannot be read: they are named, and no row is.
  ImportOptions forced;
  // With the encoding named outright, nothing is detected and the text as a whole is not tried, so
  // the faults come from single cells.
  forced.encoding = CsvEncoding::utf8;
  const std::string hint = " があります（CP932 のファイルなら --encoding cp932 を付けて下さい）。";
  // Columns go by number, since their headings could not be decoded. In row 2 the first three
  // cells are ASCII, which is the same in both encodings, so the name alone is reported. The key
  // heading is missing too, but the import ends before it would say so.
  EXPECT_EQ(importSheet(utf8ToCp932("組,番,性,名前\n1,1,0,山田\n"), forced).faults,
            (Lines{"名簿.csv の 1 行目「1 列目」: UTF-8 の文字として読めないバイト \\x91" + hint,
                   "名簿.csv の 1 行目「2 列目」: UTF-8 の文字として読めないバイト \\x94" + hint,
                   "名簿.csv の 1 行目「3 列目」: UTF-8 の文字として読めないバイト \\x90" + hint,
                   "名簿.csv の 1 行目「4 列目」: UTF-8 の文字として読めないバイト \\x96" + hint,
                   "名簿.csv の 2 行目「4 列目」: UTF-8 の文字として読めないバイト \\x8E" + hint}));
}

}  // namespace
