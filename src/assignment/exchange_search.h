// The steps of the search behind 「整える」 and 「配慮だけ直す」, each working on the running
// sums of exchange_state.h: single moves out of classes over the limit, the conditions mended
// (single exchanges, whole 一緒 groups, chains of two), the averages evened out, and the moves
// that turned out unneeded taken back.
#pragma once

#include <vector>

#include "assignment/exchange_state.h"
#include "assignment/exchanges.h"

// Moves single students out of classes over the limit into classes with room, each time the
// student and the class that serve the later aims best; the moves are appended.
void bringClassesToLimit(ExchangeState& state, std::vector<Exchange>& moves);

// Exchanges until nothing meets more of aims 1 to 4: no single exchange, no 一緒 group moved
// whole (with up to three exchanges after it), no chain of two exchanges.
void mendWithExchanges(ExchangeState& state);

// Evens out the class averages with exchanges that keep aims 0 to 4 as they are, within the
// work given; stops once the largest gap is within the tolerance (when it is above 0). With
// weighMoves the students moved count against the balance. The state ends at the best
// assignment seen.
void balanceAverages(ExchangeState& state, double tolerance, long work, bool weighMoves);

// Puts moved students back where they were while aims 0 to 4 stay as they are and the largest
// gap stays within the tolerance or no worse than it is.
void takeBackMoves(ExchangeState& state, double tolerance);

// The conditions (indexes in the file) that the class sizes of the state make impossible.
std::vector<int> unmeetableConditions(const ExchangeState& state, const HairyoFile& file);
