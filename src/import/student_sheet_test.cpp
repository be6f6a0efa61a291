#include "import/student_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/data_file_text.h"
#include "platform/text_encoding.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

struct Imported {
  std::string dataFile;
  Lines faults;
};

Imported importSheet(const std::string& csv, ImportOptions options = {}) {
  ImportFaults faults{"名簿.csv", {}};
  YearGroupSheet sheet = readStudentSheet(csv, options, faults);
  Imported result;
  if (!faults.any()) result.dataFile = dataFileText(sheet, "名簿.csv", faults);
  result.faults = faults.lines;
  return result;
}

// The columns in an order of the teacher's own; a name with an ASCII blank, quoted as a
// spreadsheet quotes it; marks of every kind; an empty option counts as 0; furigana in one
// column.
TEST(StudentSheet, WritesTheDataFileInTheProgramsLayout) {
  const std::string csv =
      "氏名,性別,組,番,A:音楽,A:美術,B:書道,国語,数学,キー,オプション,ふりがな\r\n"
      "\"山田 太郎\",男,1,1,○,,1,80,65,72.5,-2,やまだ たろう\r\n"
      "佐藤花子,女子,1,2,0,1,×,70,66.5,68.25,,さとう　はなこ\r\n"
      "鈴木一郎,M,10,12,x,0,,50.10,60,55,12,すずき いちろう\r\n";
  Imported imported = importSheet(csv);
  ASSERT_EQ(imported.faults, Lines{});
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
  const std::string csv =
      "組,番,性,氏名,国語,数学,英語\n"
      "2,1,1,花子,70.01,71,71\n"
      "1,2,0,次郎,-1,-1,-1.01\n"
      "1,1,0,太郎,80,65,72.5\n";
  ImportOptions options;
  options.keyFrom = {"国語", "英語"};
  options.sortByOldClass = true;
  Imported imported = importSheet(csv, options);
  ASSERT_EQ(imported.faults, Lines{});
  EXPECT_EQ(imported.dataFile, dosText("% 『はるのにわ』 Ver.2.06 名簿.csv から作成\n"
                                       "[\n"
                                       "]\n"
                                       "# 組 番 性 氏名 キー 国語 数学 英語\n"
                                       "$ 1  1 0 太郎            76.25     80     65   72.5\n"
                                       "$ 1  2 0 次郎            -1.01     -1     -1  -1.01\n"
                                       "$ 2  1 1 花子            70.51  70.01     71     71\n"));
}

struct FaultCase {
  const char* what;
  std::string csv;
  Lines faults;
  std::vector<std::string> ignored = {};
  std::vector<std::string> keyFrom = {};
};

const std::string head = "組,番,性,氏名,キー,国語\n";

TEST(StudentSheet, NamesEveryFaultByRowAndHeading) {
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
  };
  for (const FaultCase& c : cases) {
    ImportOptions options;
    options.ignored = c.ignored;
    options.keyFrom = c.keyFrom;
    Imported imported = importSheet(c.csv, options);
    EXPECT_EQ(imported.faults, c.faults) << c.what;
    EXPECT_EQ(imported.dataFile, "") << c.what;
  }
}

std::string numberedColumns(const std::string& prefix, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += "," + prefix + std::to_string(i);
  return out;
}

TEST(StudentSheet, RefusesMoreThanTheTablesHold) {
  std::string csv =
      "組,番,性,氏名,キー" + numberedColumns("科目", 12) + numberedColumns("B:選", 15) + "\n";
  for (int s = 1; s <= 451; ++s) {
    csv += std::to_string(s % 10 + 1) + "," + std::to_string(s / 10 + 1) + ",0,名,50";
    csv += ",50,50,50,50,50,50,50,50,50,50,50,50";
    csv += std::string(15, ',') + "\n";
  }
  Imported imported = importSheet(csv);
  EXPECT_EQ(imported.faults, (Lines{"名簿.csv: 選択科目 B の列が 15 あります。上限は 14 です。",
                                    "名簿.csv: 科目の列が 12 あります。上限は 11 です。",
                                    "名簿.csv: 生徒の行が 451 あります。上限は 450 です。"}));
}

// The sheet is read in the encoding it is in, and the data file holds the same characters.
TEST(StudentSheet, ReadsCp932AndUtf8WithAByteOrderMarkAlike) {
  const std::string csv = head + "1,1,0,\"髙橋 ①\",50,60\r\n";
  Imported fromCp932 = importSheet(utf8ToCp932(csv));
  Imported fromUtf8 = importSheet("\xEF\xBB\xBF" + csv);
  ASSERT_EQ(fromCp932.faults, Lines{});
  EXPECT_EQ(fromUtf8.dataFile, fromCp932.dataFile);
  EXPECT_NE(fromUtf8.dataFile.find(utf8ToCp932("$ 1  1 0 髙橋　①")), std::string::npos);

  // Told the wrong encoding, the headings cannot be read: they are named, and no row is.
  ImportOptions forced;
  forced.encoding = CsvEncoding::utf8;
  const std::string hint = " があります（CP932 のファイルなら --encoding cp932 を付けて下さい）。";
  EXPECT_EQ(importSheet(utf8ToCp932("組,番,性,名前\n1,1,0,山田\n"), forced).faults,
            (Lines{"名簿.csv の 1 行目「1 列目」: UTF-8 の文字として読めないバイト \\x91" + hint,
                   "名簿.csv の 1 行目「2 列目」: UTF-8 の文字として読めないバイト \\x94" + hint,
                   "名簿.csv の 1 行目「3 列目」: UTF-8 の文字として読めないバイト \\x90" + hint,
                   "名簿.csv の 1 行目「4 列目」: UTF-8 の文字として読めないバイト \\x96" + hint,
                   "名簿.csv の 2 行目「4 列目」: UTF-8 の文字として読めないバイト \\x8E" + hint}));
}

}  // namespace
