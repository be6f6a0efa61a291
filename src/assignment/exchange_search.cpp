#include "assignment/exchange_search.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// Aims 0 to 4, then the balance measure of aim 5.
struct Value {
  Levels levels;
  double balance;
};

int compareValues(const Value& a, const Value& b) {
  int levels = compareLevels(a.levels, b.levels);
  if (levels != 0) return levels;
  return a.balance < b.balance ? -1 : a.balance > b.balance ? 1 : 0;
}

Value currentValue(const ExchangeState& state) { return {state.levels, totalBalance(state)}; }

Value valueAfter(const Value& now, const ExchangeEffect& effect) {
  Value after = now;
  for (int k = 0; k < levelCount; ++k) after.levels.value[k] += effect.change.value[k];
  after.balance += effect.balance;
  return after;
}

double largestAfter(const ExchangeState& state, int a, int b, const ExchangeEffect& effect) {
  int x = state.cls[a], y = state.cls[b];
  double largest = std::max(effect.largest[0], effect.largest[1]);
  for (int c = 1; c <= state.classes; ++c)
    if (c != x && c != y) largest = std::max(largest, state.classLargest[c]);
  return largest;
}

struct Pair {
  int student = 0;
  int partner = 0;
};

// The partner, among those the filter allows, that gives the best value with the student.
template <typename Filter>
int bestPartner(const ExchangeState& state, int a, Value& best, Filter allowed) {
  Value now = currentValue(state);
  int found = 0;
  ExchangeEffect effect;
  for (int b = 1; b <= state.students; ++b) {
    if (!mayExchange(state, a, b) || !allowed(b)) continue;
    exchangeEffect(state, a, b, effect);
    Value after = valueAfter(now, effect);
    if (found == 0 || compareValues(after, best) < 0) {
      best = after;
      found = b;
    }
  }
  return found;
}

// Students whose exchange could mend something, in the order of the aims, each once.
std::vector<int> troubledStudents(const ExchangeState& state) {
  std::vector<int> troubled;
  std::vector<char> seen(state.students + 1, 0);
  auto add = [&](int s) {
    if (!seen[s]) troubled.push_back(s);
    seen[s] = 1;
  };
  for (int s = 1; s <= state.students; ++s)
    for (int k = state.lineStart[s]; k < state.lineStart[s + 1]; ++k)
      if (state.lines[state.lineIndex[k]].shortfall > 0) add(s);
  for (int s = 1; s <= state.students; ++s)
    if (state.fixedTo[s] > 0 && state.cls[s] != state.fixedTo[s]) add(s);
  for (int s = 1; s <= state.students; ++s)
    for (int k = state.markStart[s]; k < state.markStart[s + 1]; ++k)
      if (state.marks[state.markIndex[k]].classesOut > 0) add(s);
  for (int s = 1; s <= state.students; ++s) {
    int r = state.oldOf[s];
    if (r > 0 && state.oldCellsOut[r] > 0) add(s);
  }
  return troubled;
}

// One pass over the troubled students: each makes the exchange that improves aims 0 to 4 most.
bool mendingPass(ExchangeState& state) {
  bool improved = false;
  for (int a : troubledStudents(state)) {
    Value best;
    int partner = bestPartner(state, a, best, [](int) { return true; });
    if (partner == 0 || compareLevels(best.levels, state.levels) >= 0) continue;
    exchangeStudents(state, a, partner);
    improved = true;
  }
  return improved;
}

// Brings every member of a 一緒 group into class target, each exchanged with its best partner
// there; the exchanges made are appended (they stay made).
bool gatherInto(ExchangeState& state, int group, int target, std::vector<Pair>& made) {
  for (int m : state.groups[group]) {
    if (state.cls[m] == target) continue;
    if (!mayMove(state, m, target)) return false;
    Value best;
    int partner = bestPartner(
        state, m, best, [&](int b) { return state.cls[b] == target && state.groupOf[b] != group; });
    if (partner == 0) return false;
    exchangeStudents(state, m, partner);
    made.push_back({m, partner});
  }
  return true;
}

void undo(ExchangeState& state, std::vector<Pair>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    exchangeStudents(state, it->student, it->partner);
  made.clear();
}

bool groupNeedsMoving(const ExchangeState& state, int group) {
  for (int m : state.groups[group]) {
    if (state.fixedTo[m] > 0 && state.cls[m] != state.fixedTo[m]) return true;
    if (state.cls[m] != state.cls[state.groups[group].front()]) return true;
  }
  return false;
}

bool inClasses(const ExchangeState& state, int s, int x, int y) {
  return state.cls[s] == x || state.cls[s] == y;
}

// The exchange of a troubled student, made after a first step, that gives the best value with
// aims 0 to 4 better than start's; with classes x and y given (not 0), one of the two students
// must be in one of them, where the first step broke what there is to mend.
Pair mendingFollowUp(const ExchangeState& state, const Value& start, int x, int y, long& work) {
  Value middle = currentValue(state);
  Value best = start;
  Pair found;
  ExchangeEffect effect;
  for (int s : troubledStudents(state)) {
    for (int p = 1; p <= state.students; ++p) {
      if (x != 0 && !(inClasses(state, s, x, y) || inClasses(state, p, x, y))) continue;
      if (!mayExchange(state, s, p)) continue;
      exchangeEffect(state, s, p, effect);
      Value after = valueAfter(middle, effect);
      --work;
      if (compareLevels(after.levels, start.levels) < 0 && compareValues(after, best) < 0) {
        best = after;
        found = {s, p};
      }
    }
  }
  return found;
}

// Each 一緒 group not yet together (or not in its fixed class), or with a member troubled by
// a later aim, moved whole into the class where that is best; or, when asked, each group not
// together with up to three exchanges after the move that mend what it breaks (a 離す partner
// already there). A chain of exchanges judged as one, since each on its own would break the
// group's line.
bool gatherGroups(ExchangeState& state, bool withFollowUps, long& work) {
  constexpr std::size_t maxFollowUps = 3;
  bool improved = false;
  std::vector<char> troubled(state.students + 1, 0);
  for (int s : troubledStudents(state)) troubled[s] = 1;
  for (int g = 0; g < static_cast<int>(state.groups.size()); ++g) {
    const std::vector<int>& members = state.groups[g];
    bool needed = groupNeedsMoving(state, g);
    if (!needed && (withFollowUps || std::none_of(members.begin(), members.end(),
                                                  [&](int m) { return troubled[m]; })))
      continue;
    int fixed = 0;
    for (int m : members) fixed = std::max<int>(fixed, state.fixedTo[m]);
    Value now = currentValue(state);
    Value best = now;
    int bestTarget = 0;
    std::vector<Pair> bestFollowUps;
    for (int target = 1; target <= state.classes; ++target) {
      if (fixed > 0 && target != fixed) continue;
      std::vector<Pair> made;
      bool whole = gatherInto(state, g, target, made);
      std::vector<Pair> followUps;
      while (withFollowUps && whole && compareLevels(state.levels, now.levels) >= 0 && work > 0 &&
             followUps.size() < maxFollowUps) {
        Pair next = mendingFollowUp(state, currentValue(state), 0, 0, work);
        if (next.student == 0) break;
        exchangeStudents(state, next.student, next.partner);
        made.push_back(next);
        followUps.push_back(next);
      }
      Value after = currentValue(state);
      undo(state, made);
      if (whole && compareLevels(after.levels, now.levels) < 0 && compareValues(after, best) < 0) {
        best = after;
        bestTarget = target;
        bestFollowUps = followUps;
      }
    }
    if (bestTarget == 0) continue;
    std::vector<Pair> made;
    gatherInto(state, g, bestTarget, made);
    for (const Pair& next : bestFollowUps) exchangeStudents(state, next.student, next.partner);
    improved = true;
  }
  return improved;
}

// A chain of two exchanges that together improve aims 0 to 4 where neither does alone: the
// first from the best few of a troubled student, the second a follow-up in its classes.
bool findChain(ExchangeState& state, long& work) {
  constexpr std::size_t firstTries = 4;
  Value now = currentValue(state);
  ExchangeEffect effect;
  for (int a : troubledStudents(state)) {
    std::vector<std::pair<Value, int>> firsts;
    for (int b = 1; b <= state.students; ++b) {
      if (!mayExchange(state, a, b)) continue;
      exchangeEffect(state, a, b, effect);
      firsts.push_back({valueAfter(now, effect), b});
    }
    work -= static_cast<long>(firsts.size());
    std::stable_sort(firsts.begin(), firsts.end(), [](const auto& p, const auto& q) {
      return compareValues(p.first, q.first) < 0;
    });
    if (firsts.size() > firstTries) firsts.resize(firstTries);
    for (const auto& first : firsts) {
      int b = first.second, x = state.cls[a], y = state.cls[b];
      exchangeStudents(state, a, b);
      Pair second = mendingFollowUp(state, now, x, y, work);
      if (second.student != 0) {
        exchangeStudents(state, second.student, second.partner);
        return true;
      }
      exchangeStudents(state, a, b);
      if (work <= 0) return false;
    }
  }
  return false;
}

// A small generator of its own, so that every machine draws the same numbers.
struct Draws {
  std::uint64_t state = 0x9e3779b97f4a7c15ull;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int below(int n) {
    return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }
};

struct Best {
  Levels levels;
  double largest;
  double squares;
  std::vector<std::int16_t> cls;
};

bool betterThan(const Levels& levels, double largest, double squares, const Best& best) {
  int c = compareLevels(levels, best.levels);
  if (c != 0) return c < 0;
  if (largest != best.largest) return largest < best.largest;
  return squares < best.squares;
}

// Exchanges out of the class with the largest gap, each the one that lowers the largest gap
// (then the squared gaps) most, while aims 0 to 4 stay as they are.
void polishLargestGap(ExchangeState& state, double tolerance) {
  ExchangeEffect effect;
  for (int round = 0; round < 4 * state.students; ++round) {
    double largest = largestGap(state), squares = squaredGaps(state);
    if (largest <= tolerance) return;
    int worst = 0, score = 0;
    largestGapPlace(state, worst, score);
    int student = 0, partner = 0;
    double bestLargest = largest, bestSquares = squares;
    for (int a = 1; a <= state.students; ++a) {
      if (state.cls[a] != worst) continue;
      for (int b = 1; b <= state.students; ++b) {
        if (!mayExchange(state, a, b)) continue;
        exchangeEffect(state, a, b, effect);
        if (compareLevels(effect.change, Levels{}) != 0) continue;
        double after = largestAfter(state, a, b, effect);
        double afterSquares = squares + effect.squares;
        if (after < bestLargest || (after == bestLargest && afterSquares < bestSquares)) {
          bestLargest = after;
          bestSquares = afterSquares;
          student = a;
          partner = b;
        }
      }
    }
    if (student == 0) return;
    exchangeStudents(state, student, partner);
  }
}

void restore(ExchangeState& state, const std::vector<std::int16_t>& cls) {
  for (int s = 1; s <= state.students; ++s) moveStudent(state, s, cls[s]);
}

}  // namespace

void bringClassesToLimit(ExchangeState& state, std::vector<Exchange>& moves) {
  while (state.levels.value[classesOverLimit] > 0) {
    int student = 0, target = 0;
    Value best;
    for (int s = 1; s <= state.students; ++s) {
      int from = state.cls[s];
      if (state.size[from] <= classSizeLimit) continue;
      for (int to = 1; to <= state.classes; ++to) {
        if (to == from || state.size[to] >= classSizeLimit || !mayMove(state, s, to)) continue;
        moveStudent(state, s, to);
        Value after = currentValue(state);
        moveStudent(state, s, from);
        if (student == 0 || compareValues(after, best) < 0) {
          best = after;
          student = s;
          target = to;
        }
      }
    }
    if (student == 0) return;
    moves.push_back({student, 0, state.cls[student], static_cast<std::int16_t>(target)});
    moveStudent(state, student, target);
  }
}

void mendWithExchanges(ExchangeState& state) {
  // The chains are tried only once the single steps are stuck, and within a budget.
  long chainWork = 10L * state.students * state.students;
  for (;;) {
    bool improved = gatherGroups(state, false, chainWork);
    improved = mendingPass(state) || improved;
    if (improved) continue;
    if (chainWork <= 0 || allMet(state)) return;
    if (!gatherGroups(state, true, chainWork) && !findChain(state, chainWork)) return;
  }
}

void balanceAverages(ExchangeState& state, double tolerance, long work, bool weighMoves) {
  // The late acceptance below lowers the balance measure, which weighs every gap; the polish
  // after it works on the largest gap alone.
  if (tolerance > 0 && largestGap(state) <= tolerance) return;
  // The students who may move, by sex, and by kind: one sex, one old class and one set of
  // marks. An exchange within a kind leaves the marks and the old classes as they are, so
  // most tries are drawn there; the rest anywhere in the sex.
  std::vector<int> movable, bySex[2], kindOf(state.students + 1, -1);
  std::vector<std::vector<int>> kinds;
  std::map<std::vector<int>, int> kindIndex;
  for (int s = 1; s <= state.students; ++s) {
    if (state.fixedTo[s] != 0) continue;
    std::vector<int> kind = {state.sexOf[s], state.oldOf[s]};
    kind.insert(kind.end(), state.markIndex.begin() + state.markStart[s],
                state.markIndex.begin() + state.markStart[s + 1]);
    auto [entry, added] = kindIndex.try_emplace(kind, static_cast<int>(kinds.size()));
    if (added) kinds.emplace_back();
    kinds[entry->second].push_back(s);
    kindOf[s] = entry->second;
    movable.push_back(s);
    bySex[state.sexOf[s]].push_back(s);
  }
  if (movable.size() < 2) return;
  Best best{state.levels, largestGap(state), squaredGaps(state), state.cls};
  // Late acceptance: a step is taken when it is no worse than the state some steps ago, which
  // lets the search leave a valley without a temperature to tune.
  constexpr int historyLength = 500;
  std::vector<double> history(historyLength, totalBalance(state));
  // When moves are weighed, each student away from its class weighs against the balance, so
  // that among the ways to the tolerance the walk keeps to those that move fewer students.
  double perMove = weighMoves ? 2 * totalBalance(state) / state.students : 0;
  int moved = movedStudents(state);
  double current = totalBalance(state) + perMove * moved;
  Draws draws;
  Levels change;
  bool met = allMet(state);
  for (long step = 0; step < work; ++step) {
    int a = movable[draws.below(static_cast<int>(movable.size()))];
    const std::vector<int>& kind = kinds[kindOf[a]];
    const std::vector<int>& pool =
        kind.size() > 1 && draws.below(2) == 0 ? kind : bySex[state.sexOf[a]];
    int b = pool[draws.below(static_cast<int>(pool.size()))];
    if (state.cls[a] == state.cls[b]) continue;
    int levels = 0;
    if (met) {
      if (!exchangeKeepsMet(state, a, b)) continue;
    } else {
      exchangeLevels(state, a, b, change);
      levels = compareLevels(change, Levels{});
      if (levels > 0) continue;
    }
    int x = state.cls[a], y = state.cls[b];
    int movedChange =
        (y != state.home[a]) - (x != state.home[a]) + (x != state.home[b]) - (y != state.home[b]);
    double candidate = current + exchangeBalance(state, a, b) + perMove * movedChange;
    int slot = static_cast<int>(step % historyLength);
    if (levels < 0 || candidate <= current || candidate <= history[slot]) {
      exchangeStudents(state, a, b);
      met = met || allMet(state);
      moved += movedChange;
      current = totalBalance(state) + perMove * moved;
      double largest = largestGap(state);
      if (betterThan(state.levels, largest, squaredGaps(state), best)) {
        best = {state.levels, largest, squaredGaps(state), state.cls};
        if (tolerance > 0 && largest <= tolerance) break;
      }
    }
    history[slot] = current;
  }
  restore(state, best.cls);
  polishLargestGap(state, tolerance);
}

void takeBackMoves(ExchangeState& state, double tolerance) {
  ExchangeEffect effect;
  for (bool changed = true; changed;) {
    changed = false;
    for (int a = 1; a <= state.students; ++a) {
      int home = state.home[a];
      if (state.cls[a] == home) continue;
      int partner = 0, bestGain = 0;
      double bestBalance = 0;
      double largest = largestGap(state), squares = squaredGaps(state);
      for (int b = 1; b <= state.students; ++b) {
        if (state.cls[b] != home || state.home[b] == home || !mayExchange(state, a, b)) continue;
        exchangeEffect(state, a, b, effect);
        if (compareLevels(effect.change, Levels{}) > 0) continue;
        double after = largestAfter(state, a, b, effect);
        bool within =
            after <= tolerance || (after <= largest && squares + effect.squares <= squares);
        if (!within) continue;
        int gain = 1 + (state.home[b] == state.cls[a]);
        if (gain > bestGain || (gain == bestGain && effect.balance < bestBalance)) {
          partner = b;
          bestGain = gain;
          bestBalance = effect.balance;
        }
      }
      if (partner == 0) continue;
      exchangeStudents(state, a, partner);
      changed = true;
    }
  }
}

namespace {

bool apartMeetable(const ExchangeState& state, const std::vector<int>& rows) {
  bool taken[maxClasses + 1] = {};
  int free[2] = {0, 0};
  for (int s : rows) {
    int fixed = state.fixedTo[s];
    if (fixed == 0) {
      ++free[state.sexOf[s]];
    } else {
      if (taken[fixed]) return false;
      taken[fixed] = true;
    }
  }
  int forBoys = 0, forGirls = 0, forEither = 0;
  for (int c = 1; c <= state.classes; ++c) {
    if (taken[c]) continue;
    forBoys += state.sexSize[c][0] > 0;
    forGirls += state.sexSize[c][1] > 0;
    forEither += state.sexSize[c][0] + state.sexSize[c][1] > 0;
  }
  return free[0] <= forBoys && free[1] <= forGirls && free[0] + free[1] <= forEither;
}

// A 一緒 line needs a class with room for its whole group, beside the students fixed there.
bool togetherMeetable(const ExchangeState& state, const std::vector<int>& rows) {
  int group = rows.empty() ? -1 : state.groupOf[rows.front()];
  if (group < 0) return true;
  int need[2] = {0, 0}, fixed = 0;
  for (int m : state.groups[group]) {
    ++need[state.sexOf[m]];
    if (state.fixedTo[m] > 0) fixed = state.fixedTo[m];
  }
  for (int c = 1; c <= state.classes; ++c) {
    if (fixed > 0 && c != fixed) continue;
    int room[2] = {state.sexSize[c][0], state.sexSize[c][1]};
    for (int s = 1; s <= state.students; ++s)
      if (state.fixedTo[s] == c && state.groupOf[s] != group) --room[state.sexOf[s]];
    if (room[0] >= need[0] && room[1] >= need[1]) return true;
  }
  return false;
}

bool fixedMeetable(const ExchangeState& state, const std::vector<int>& rows) {
  for (int s : rows) {
    int c = state.fixedTo[s], x = state.sexOf[s], others = 0;
    for (int t = 1; t <= state.students; ++t)
      others += state.fixedTo[t] == c && state.sexOf[t] == x;
    if (c < 1 || c > state.classes || others > state.sexSize[c][x]) return false;
  }
  return true;
}

bool markMeetable(const ExchangeState& state, const std::vector<int>& rows) {
  int n = static_cast<int>(rows.size()), classes = state.classes;
  int low = n / classes, high = (n + classes - 1) / classes;
  int bySex[2] = {0, 0}, fixedIn[maxClasses + 1] = {};
  for (int s : rows) {
    ++bySex[state.sexOf[s]];
    ++fixedIn[state.fixedTo[s]];
  }
  for (int c = 1; c <= classes; ++c) {
    int most = std::min(state.sexSize[c][0], bySex[0]) + std::min(state.sexSize[c][1], bySex[1]);
    if (most < low || fixedIn[c] > high) return false;
  }
  return true;
}

}  // namespace

std::vector<int> unmeetableConditions(const ExchangeState& state, const HairyoFile& file) {
  std::vector<int> unmeetable;
  if (state.classes < 1) return unmeetable;
  for (std::size_t k = 0; k < file.conditions.size(); ++k) {
    const HairyoCondition& condition = file.conditions[k];
    std::vector<int> rows;
    for (const HairyoMember& member : condition.members)
      if (member.student >= 1 && member.student <= state.students) rows.push_back(member.student);
    bool meetable = true;
    switch (condition.kind) {
      case HairyoKind::apart:
        meetable = apartMeetable(state, rows);
        break;
      case HairyoKind::together:
        meetable = togetherMeetable(state, rows);
        break;
      case HairyoKind::fixed:
        meetable = fixedMeetable(state, rows);
        break;
      case HairyoKind::mark:
        meetable = markMeetable(state, rows);
        break;
    }
    if (!meetable) unmeetable.push_back(static_cast<int>(k));
  }
  return unmeetable;
}
