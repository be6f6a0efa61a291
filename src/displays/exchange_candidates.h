// The best single exchanges for one condition of HAIRYO.DEF or for one student, nine at most:
// each with its two students (old class and number, name, class, key score) and what it does to
// the marks, the old classes and the largest class-average gap. RETURN makes the one under the
// pointer, as a correction.
#pragma once

#include <string>
#include <vector>

#include "assignment/exchanges.h"

// One student as the exchange screens show it: "組-番 氏名 組 キー".
std::string exchangeStudentText(int student, int cls);

// The largest gap's score and class: "キー ３組", "数学 ５組".
std::string largestGapPlaceText(const AimFigures& aims);

// Until RETURN or ESC; true when RETURN made an exchange. The title names what the
// candidates are for (CP932).
bool runExchangeCandidates(const std::vector<ExchangeCandidate>& candidates, const AimFigures& now,
                           const std::string& title);
