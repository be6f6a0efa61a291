// What 「整える」 or 「配慮だけ直す」 would do, before it is done: for each aim before → after
// (classes over the limit, unmet lines and fixed students, marks and old classes out of
// range, the largest class-average gap and its score), the students moved, and the conditions
// that cannot be met; y makes every exchange as a correction, n leaves the classes as they were.
#pragma once

#include <string>

#include "assignment/exchanges.h"
#include "assignment/hairyo.h"

// True when y made the exchanges. The tolerance is shown when it is above 0 (整える).
bool runExchangeSummary(const ExchangePlan& plan, const HairyoFile& file, const std::string& title,
                        double tolerance);
