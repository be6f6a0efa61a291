#!/usr/bin/env python3
"""Writes examples/HARUNIWA.DAT: an invented year group of eight old classes.

The file is CP932 with CR LF line ends, as the program reads it. The names are drawn from
common family names and given names; the scores follow one ability per student. The random
seed is fixed, so the file is the same on every run.

Usage: tools/make_sample_data.py [output-file]
"""

import random
import sys
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

SEED = 20240401
CLASS_SIZES = [40, 41, 39, 40, 42, 38, 40, 40]
SUBJECTS = ["国語", "数学", "英語", "理科", "社会"]
WHOLE_SUBJECTS = {"社会"}
ELECTIVES_A = ["音楽", "美術", "書道"]
ELECTIVES_B = ["物理", "化学", "生物", "地学"]
ELECTIVES_C = ["地理", "倫理"]
NAME_ROOM = 14
KANA_ROOM = 19  # the given name's room holds its line feed as well

FAMILY = [
    ("佐藤", "さとう"), ("鈴木", "すずき"), ("高橋", "たかはし"), ("田中", "たなか"),
    ("伊藤", "いとう"), ("渡辺", "わたなべ"), ("山本", "やまもと"), ("中村", "なかむら"),
    ("小林", "こばやし"), ("加藤", "かとう"), ("吉田", "よしだ"), ("山田", "やまだ"),
    ("佐々木", "ささき"), ("山口", "やまぐち"), ("松本", "まつもと"), ("井上", "いのうえ"),
    ("木村", "きむら"), ("林", "はやし"), ("斎藤", "さいとう"), ("清水", "しみず"),
    ("山崎", "やまざき"), ("森", "もり"), ("池田", "いけだ"), ("橋本", "はしもと"),
    ("阿部", "あべ"), ("石川", "いしかわ"), ("山下", "やました"), ("中島", "なかじま"),
    ("石井", "いしい"), ("小川", "おがわ"), ("前田", "まえだ"), ("岡田", "おかだ"),
    ("長谷川", "はせがわ"), ("藤田", "ふじた"), ("後藤", "ごとう"), ("近藤", "こんどう"),
    ("村上", "むらかみ"), ("遠藤", "えんどう"), ("青木", "あおき"), ("坂本", "さかもと"),
    ("西村", "にしむら"), ("福田", "ふくだ"), ("太田", "おおた"), ("三浦", "みうら"),
    ("藤井", "ふじい"), ("岡本", "おかもと"), ("松田", "まつだ"), ("中川", "なかがわ"),
    ("原田", "はらだ"), ("小野", "おの"), ("竹内", "たけうち"), ("金子", "かねこ"),
    ("和田", "わだ"), ("中野", "なかの"), ("田村", "たむら"), ("上田", "うえだ"),
    ("森田", "もりた"), ("柴田", "しばた"), ("酒井", "さかい"), ("工藤", "くどう"),
    ("横山", "よこやま"), ("宮崎", "みやざき"), ("宮本", "みやもと"), ("内田", "うちだ"),
    ("高木", "たかぎ"), ("安藤", "あんどう"), ("島田", "しまだ"), ("谷口", "たにぐち"),
    ("大野", "おおの"), ("丸山", "まるやま"), ("今井", "いまい"), ("河野", "こうの"),
    ("藤原", "ふじわら"), ("小山", "こやま"), ("松井", "まつい"), ("千葉", "ちば"),
    ("岩崎", "いわさき"), ("桜井", "さくらい"), ("野口", "のぐち"), ("菅原", "すがわら"),
    ("久保", "くぼ"), ("木下", "きのした"), ("野村", "のむら"), ("新井", "あらい"),
    ("菊地", "きくち"), ("杉山", "すぎやま"),
]

BOYS = [
    ("太郎", "たろう"), ("健太", "けんた"), ("翔太", "しょうた"), ("大輔", "だいすけ"),
    ("拓也", "たくや"), ("直樹", "なおき"), ("和也", "かずや"), ("達也", "たつや"),
    ("雄一", "ゆういち"), ("浩二", "こうじ"), ("誠", "まこと"), ("学", "まなぶ"),
    ("聡", "さとし"), ("隆", "たかし"), ("亮", "りょう"), ("翼", "つばさ"),
    ("優太", "ゆうた"), ("大樹", "だいき"), ("健一", "けんいち"), ("修平", "しゅうへい"),
    ("拓海", "たくみ"), ("悠斗", "ゆうと"), ("陽介", "ようすけ"), ("俊介", "しゅんすけ"),
    ("祐介", "ゆうすけ"), ("一輝", "かずき"), ("将大", "まさひろ"), ("智也", "ともや"),
    ("慎吾", "しんご"), ("浩之", "ひろゆき"), ("康平", "こうへい"), ("信之", "のぶゆき"),
    ("勇気", "ゆうき"), ("純一", "じゅんいち"), ("正樹", "まさき"), ("英明", "ひであき"),
    ("哲也", "てつや"), ("光太郎", "こうたろう"), ("健太郎", "けんたろう"),
    ("慎一郎", "しんいちろう"),
]

GIRLS = [
    ("花子", "はなこ"), ("美咲", "みさき"), ("陽子", "ようこ"), ("愛", "あい"),
    ("彩", "あや"), ("真由美", "まゆみ"), ("直美", "なおみ"), ("恵", "めぐみ"),
    ("由美", "ゆみ"), ("智子", "ともこ"), ("裕子", "ゆうこ"), ("久美子", "くみこ"),
    ("明美", "あけみ"), ("香織", "かおり"), ("麻衣", "まい"), ("沙織", "さおり"),
    ("千尋", "ちひろ"), ("遥", "はるか"), ("葵", "あおい"), ("美穂", "みほ"),
    ("舞", "まい"), ("綾乃", "あやの"), ("奈々", "なな"), ("里奈", "りな"),
    ("朋美", "ともみ"), ("紀子", "のりこ"), ("早苗", "さなえ"), ("由佳", "ゆか"),
    ("真理子", "まりこ"), ("亜希子", "あきこ"), ("瑞穂", "みずほ"), ("春香", "はるか"),
    ("桃子", "ももこ"), ("美和", "みわ"), ("愛子", "あいこ"), ("麻美", "あさみ"),
    ("彩花", "あやか"), ("菜摘", "なつみ"),
]

HEADER = [
    "% 見本の学年データ：架空の生徒、旧組８クラス",
    "% 生徒行の列： $ 旧組 番号 性別(0=男子 1=女子) 氏名 キー 国語 数学 英語 理科 社会",
    "%   選択Ａ(音楽 美術 書道) 選択Ｂ(物理 化学 生物 地学) 選択Ｃ(地理 倫理)",
    "%   オプション ふりがな(姓 名)",
    "% キーは５科目の平均点。選択科目は履修すれば 1、しなければ 0。",
    "% 選択Ａと選択Ｃは一つずつ、選択Ｂは一つか二つを履修する。",
    "% 次の ^ はふりがな付き、! はオプション値付きの印。",
    "^",
    "!",
    "[ " + " ".join(ELECTIVES_A),
    "] " + " ".join(ELECTIVES_B),
    "& " + " ".join(ELECTIVES_C),
    "# 組 番 性 氏名 キー " + " ".join(SUBJECTS),
]


def cp932_length(text):
    return len(text.encode("cp932"))


def score_text(value):
    """A score in quarters without trailing zeros: 78, 78.5, 78.25."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return text


def make_score(rng, ability, whole):
    raw = min(100.0, max(0.0, rng.gauss(ability, 9.0)))
    if whole or rng.random() < 0.7:
        return Decimal(round(raw))
    return Decimal(round(raw * 4)) / 4


def make_student(rng, sex, used_names):
    given_names = BOYS if sex == 0 else GIRLS
    while True:
        family, family_kana = rng.choice(FAMILY)
        given, given_kana = rng.choice(given_names)
        if (family, given) not in used_names:
            used_names.add((family, given))
            break
    name = family + "　" + given
    assert cp932_length(name) <= NAME_ROOM, name
    assert cp932_length(family_kana) <= KANA_ROOM, family_kana
    assert cp932_length(given_kana) + 1 <= KANA_ROOM, given_kana

    ability = min(92.0, max(25.0, rng.gauss(62.0, 14.0)))
    scores = [make_score(rng, ability, subject in WHOLE_SUBJECTS) for subject in SUBJECTS]
    key = (sum(scores) / len(scores)).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)

    elective_a = [0] * len(ELECTIVES_A)
    elective_a[rng.randrange(len(ELECTIVES_A))] = 1
    elective_b = [0] * len(ELECTIVES_B)
    for taken in rng.sample(range(len(ELECTIVES_B)), rng.choice([1, 1, 2])):
        elective_b[taken] = 1
    elective_c = [0] * len(ELECTIVES_C)
    elective_c[rng.randrange(len(ELECTIVES_C))] = 1

    option = 0 if rng.random() < 0.8 else rng.choice([-3, -2, -1, 1, 2, 3])
    return {
        "sex": sex, "name": name, "kana": (family_kana, given_kana), "key": key,
        "scores": scores, "flags": elective_a + elective_b + elective_c, "option": option,
    }


def student_line(old_class, number, student):
    name = student["name"]
    padding = " " * (NAME_ROOM - cp932_length(name))
    fields = [
        f"$ {old_class} {number:2d} {student['sex']} {name}{padding}",
        f"{student['key']:6.2f}",
        " ".join(f"{score_text(score):>6}" for score in student["scores"]),
        " ".join(str(flag) for flag in student["flags"]),
        f"{student['option']:2d}",
        " ".join(student["kana"]),
    ]
    return " ".join(fields)


def year_group(rng):
    lines = list(HEADER)
    used_names = set()
    for old_class, size in enumerate(CLASS_SIZES, start=1):
        boys = rng.randint(size // 2 - 2, size // 2 + 2)
        students = [make_student(rng, 0 if i < boys else 1, used_names) for i in range(size)]
        # Numbers within an old class follow the reading of the name, boys first.
        students.sort(key=lambda s: (s["sex"], s["kana"]))
        lines.append(f"% {old_class}組")
        for number, student in enumerate(students, start=1):
            lines.append(student_line(old_class, number, student))
    return lines


def main():
    root = Path(__file__).resolve().parent.parent
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "examples" / "HARUNIWA.DAT"
    lines = year_group(random.Random(SEED))
    for line in lines:
        assert cp932_length(line) + 1 < 299, line
    output.write_bytes("".join(line + "\r\n" for line in lines).encode("cp932"))


if __name__ == "__main__":
    main()
