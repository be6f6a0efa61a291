// The steps that visits of the program in a pseudo-terminal share.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/pty_runner.h"
#include "support/temp_dir.h"

inline constexpr std::chrono::milliseconds visitPatience{10000};
inline constexpr const char* topMenuLastItem = "[4] 終          了 ";
inline constexpr const char* simulationMenuLastItem = "[9] 初期メニュー画面へ ";

// Key sequences sent as one piece.
std::string keys(std::initializer_list<std::string_view> sequence);
// One key sequence times times, as one piece.
std::string repeated(std::string_view key, int times);

// Six students in two old classes, three of each sex, with two subjects: HARUNIWA.DAT's text.
inline constexpr const char* smallYearGroup =
    "# 組 番 性 氏名 キー 国語 数学\n"
    "$ 1 1 0 青木 72 70 74\n"
    "$ 1 2 1 井上 65.5 60 71\n"
    "$ 1 3 0 上田 58 55 61\n"
    "$ 2 1 1 江藤 81 80 82\n"
    "$ 2 2 0 小川 49.25 50 48.5\n"
    "$ 2 3 1 加藤 60 62 58\n";

// The program started in the folder.
PtyOptions inFolder(const ScopedTempDir& folder);

// From the title to the top menu, with the highlight on [1]; any key passes the title.
void reachTopMenu(PtyRunner& program, std::string_view titleKey = "\r");

// [1] with no rank file present: the assignment is built and the top menu comes back.
void buildFromTopMenu(PtyRunner& program);

// From the top menu with the highlight on [1]: [2] into the simulation menu.
void enterSimulationMenu(PtyRunner& program);

// From the top menu with the highlight on [1]: [2] into the simulation menu, then [6] saves
// and the menu comes back with the highlight on its [1].
void enterSimulationMenuAndSave(PtyRunner& program);

// Back at the top menu with the highlight on [2]: [4] ends the program, with status 0.
void quitFromTopMenu(PtyRunner& program);

// From the simulation menu with the highlight on [1]: up wraps to [9], which goes back to the
// top menu, and out.
void quitFromSimulationMenu(PtyRunner& program);
