/*
 * Keeps running figures for an assignment of students to classes, so that a move or an exchange is
 * judged from the classes and conditions it touches instead of a full recount. buildExchangeState
 * copies the global class data and the conditions into the state, and countEverything then fills
 * the counts, sums and levels once. exchangeLevels, exchangeBalance and exchangeEffect predict an
 * exchange without touching the state, while moveStudent applies a move. Both sides share the same
 * change helpers, so a prediction matches the result. Counts, levels, sums and the per-class
 * caches depend on each other and must change together, as moveStudent does. Students and classes
 * count from 1.
 */
#include "assignment/exchange_state.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Distance of a count from the range low..high, 0 inside it: with the range 2..3 a count of 5
// gives 2 and a count of 1 gives 1.
int cellShortfall(int count, int low, int high) {
  return count > high ? count - high : count < low ? low - count : 0;
}

// A 一緒 line lacks everyone outside its fullest class: four members split 2, 1, 1 give 2. Any other
// line counts the members beyond the first in each class: three in one class also give 2.
int lineShortfallOf(const ExchangeLine& line, int classes) {
  if (line.together) return line.size - *std::max_element(line.count + 1, line.count + classes + 1);
  int shortfall = 0;
  for (int c = 1; c <= classes; ++c) shortfall += std::max(0, line.count[c] - 1);
  return shortfall;
}

// The shortfall of a line after one member moves from class from to class to.
int lineShortfallAfter(const ExchangeLine& line, int classes, int from, int to) {
  // Only the two classes touched matter here: leaving a class with company removes one surplus
  // member, entering an occupied class adds one. This relies on line.shortfall being current and
  // on from and to being different.
  if (!line.together)
    return line.shortfall - (line.count[from] > 1 ? 1 : 0) + (line.count[to] >= 1 ? 1 : 0);
  // The fullest class may be one the move doesn't touch, so all the classes are looked at again
  // with the move applied.
  int largest = 0;
  for (int c = 1; c <= classes; ++c)
    largest = std::max(largest, line.count[c] - (c == from) + (c == to));
  return line.size - largest;
}

void addLevel(Levels& levels, Level level, std::int64_t change) { levels.value[level] += change; }

// Finds the root of a group in the joining of 一緒 lines.
int rootOf(std::vector<int>& parent, int s) {
  while (parent[s] != s) s = parent[s] = parent[parent[s]];
  // The loop above also shortens the path as it climbs, pointing each visited student at its
  // grandparent, so later lookups in parent are quicker.
  return s;
}

// Renews the cached balance, largest gap and squares of one class from its sums and scales. The
// exchange predictions subtract these caches, so they must be renewed after every change of sum or
// scale.
void refreshClass(ExchangeState& state, int c) {
  double balance = 0, largest = 0, squares = 0;
  for (int t = 0; t < maxScores; ++t) {
    double gap = state.sum[c][t] * state.scale[c][t];
    balance += balanceOf(gap);
    largest = std::max(largest, std::fabs(gap));
    squares += gap * gap;
  }
  state.classBalance[c] = balance;
  state.classLargest[c] = largest;
  state.classSquares[c] = squares;
}

// A sum times this scale is the class mean's distance from the overall mean in standard
// deviations. The scale is 0 for an empty class, an unused score slot or a score equal for all
// students, which avoids a division by zero and makes the gap 0.
void rescaleClass(ExchangeState& state, int c) {
  for (int t = 0; t < maxScores; ++t)
    state.scale[c][t] = t < state.scores && state.size[c] > 0 && state.spread[t] > 0
                            ? 1.0 / (state.size[c] * state.spread[t])
                            : 0;
  refreshClass(state, c);
}

// Scores become whole hundredths here, so the totals and squares in readScores are exact integer
// sums.
std::int64_t hundredths(double x) { return std::llround(x * 100); }

// Stores for each score n times the value minus the total, which is n times the deviation from the
// mean without a division. Scores 1 and 3 become 100 and 300, total 400, stored as -200 and 200
// with a spread of 200; a class holding only the second student then has the gap 200 / (1 * 200) =
// 1. Slot 0 is the key score, slot t the subject t - 1.
void readScores(ExchangeState& state) {
  int n = state.students;
  state.score.assign(static_cast<std::size_t>(n + 1) * maxScores, 0);
  for (int t = 0; t < state.scores; ++t) {
    std::int64_t total = 0, squares = 0;
    for (int s = 1; s <= n; ++s) {
      std::int64_t v = hundredths(t == 0 ? keyScore[s] : subjectScore[subjectSlot(s, t - 1)]);
      state.score[s * maxScores + t] = v;
      total += v;
      squares += v * v;
    }
    for (int s = 1; s <= n; ++s)
      state.score[s * maxScores + t] = state.score[s * maxScores + t] * n - total;
    // This is n times the standard deviation; the factor n cancels against the one in the stored
    // scores.
    state.spread[t] = std::sqrt(static_cast<double>(n * squares - total * total));
  }
}

// Turns the conditions into fixed classes, marks and lines, then lists for each student the marks
// and lines they belong to. Members outside 1..n are dropped, so the student-indexed arrays are
// never overrun.
void readConditions(ExchangeState& state, const HairyoFile& file) {
  int n = state.students;
  std::vector<std::vector<int>> linesOf(n + 1), marksOf(n + 1);
  std::vector<int> parent(n + 1);
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t k = 0; k < file.conditions.size(); ++k) {
    const HairyoCondition& condition = file.conditions[k];
    std::vector<int> rows;
    for (const HairyoMember& member : condition.members)
      if (member.student >= 1 && member.student <= n) rows.push_back(member.student);
    switch (condition.kind) {
      case HairyoKind::fixed:
        // A class outside the range leaves the students free. If two conditions fix the same
        // student, the later one wins.
        if (condition.fixedClass < 1 || condition.fixedClass > state.classes) break;
        for (int s : rows) state.fixedTo[s] = static_cast<std::int16_t>(condition.fixedClass);
        break;
      case HairyoKind::mark: {
        ExchangeMark mark{};
        mark.condition = static_cast<int>(k);
        int count = static_cast<int>(rows.size());
        // The range is the even share rounded down and up: 7 marked students over 3 classes give
        // 2..3, and 6 give 2..2.
        mark.low = state.classes > 0 ? count / state.classes : 0;
        mark.high = state.classes > 0 ? (count + state.classes - 1) / state.classes : 0;
        for (int s : rows) marksOf[s].push_back(static_cast<int>(state.marks.size()));
        state.marks.push_back(mark);
        break;
      }
      case HairyoKind::apart:
      case HairyoKind::together: {
        ExchangeLine line{};
        line.together = condition.kind == HairyoKind::together;
        line.condition = static_cast<int>(k);
        line.size = static_cast<int>(rows.size());
        for (int s : rows) linesOf[s].push_back(static_cast<int>(state.lines.size()));
        // Joining is transitive across lines: with A and B on one 一緒 line and B and C on another,
        // all three end up in one group.
        if (line.together)
          for (int s : rows) parent[rootOf(parent, s)] = rootOf(parent, rows.front());
        state.lines.push_back(line);
        break;
      }
    }
  }
  // Packs the lists into one index array, where the entries of student s run from start[s] up to
  // start[s + 1]. The extra start[n + 1] closes the last student. Entries are sorted and unique
  // because eachOwnEntry merges two of these runs.
  auto flatten = [n](std::vector<std::vector<int>>& of, std::vector<int>& start,
                     std::vector<int>& index) {
    start.assign(n + 2, 0);
    index.clear();
    for (int s = 1; s <= n; ++s) {
      start[s] = static_cast<int>(index.size());
      std::sort(of[s].begin(), of[s].end());
      of[s].erase(std::unique(of[s].begin(), of[s].end()), of[s].end());
      index.insert(index.end(), of[s].begin(), of[s].end());
    }
    start[n + 1] = static_cast<int>(index.size());
  };
  // Groups are numbered at their first student, so members stand in ascending order; a student on
  // no 一緒 line keeps group -1.
  std::vector<int> groupOfRoot(n + 1, -1);
  for (int s = 1; s <= n; ++s) {
    bool inTogether = std::any_of(linesOf[s].begin(), linesOf[s].end(),
                                  [&](int l) { return state.lines[l].together; });
    if (!inTogether) continue;
    int root = rootOf(parent, s);
    if (groupOfRoot[root] < 0) {
      groupOfRoot[root] = static_cast<int>(state.groups.size());
      state.groups.emplace_back();
    }
    state.groupOf[s] = groupOfRoot[root];
    state.groups[groupOfRoot[root]].push_back(s);
  }
  flatten(linesOf, state.lineStart, state.lineIndex);
  flatten(marksOf, state.markStart, state.markIndex);
}

// Adds to the counters without clearing them, the levels apart, so it must run once on a freshly
// built state; a second run would count every student twice.
void countEverything(ExchangeState& state) {
  int classes = state.classes;
  std::fill(std::begin(state.levels.value), std::end(state.levels.value), 0);
  for (int s = 1; s <= state.students; ++s) {
    int c = state.cls[s];
    ++state.size[c];
    ++state.sexSize[c][state.sexOf[s]];
    for (int t = 0; t < state.scores; ++t) state.sum[c][t] += state.score[s * maxScores + t];
    for (int k = state.lineStart[s]; k < state.lineStart[s + 1]; ++k)
      ++state.lines[state.lineIndex[k]].count[c];
    for (int k = state.markStart[s]; k < state.markStart[s + 1]; ++k)
      ++state.marks[state.markIndex[k]].count[c];
    if (state.oldOf[s] > 0) ++state.oldCell[state.oldOf[s]][state.sexOf[s]][c];
    if (state.fixedTo[s] > 0 && state.fixedTo[s] != c) addLevel(state.levels, unmetFixed, 1);
  }
  // Sizes and sums have to be complete before this, since the scales are derived from the sizes.
  for (int c = 1; c <= classes; ++c) {
    rescaleClass(state, c);
    if (state.size[c] > classSizeLimit) {
      addLevel(state.levels, classesOverLimit, 1);
      addLevel(state.levels, studentsOverLimit, state.size[c] - classSizeLimit);
    }
  }
  for (ExchangeLine& line : state.lines) {
    line.shortfall = lineShortfallOf(line, classes);
    if (line.shortfall > 0) addLevel(state.levels, unmetLines, 1);
    addLevel(state.levels, lineShortfall, line.shortfall);
  }
  for (ExchangeMark& mark : state.marks) {
    for (int c = 1; c <= classes; ++c) {
      int shortfall = cellShortfall(mark.count[c], mark.low, mark.high);
      mark.classesOut += shortfall > 0;
      addLevel(state.levels, markShortfall, shortfall);
    }
    if (mark.classesOut > 0) addLevel(state.levels, marksOutOfRange, 1);
  }
  // Each old class is spread over the new classes separately for each sex, again by the rounded
  // even share. oldCellsOut gathers the bad cells of both sexes, so an old class counts as out of
  // range once, however many of its cells are.
  for (int r = 1; r <= maxClasses; ++r) {
    for (int x = 0; x < 2; ++x) {
      int total = 0;
      for (int c = 1; c <= classes; ++c) total += state.oldCell[r][x][c];
      state.oldLow[r][x] = classes > 0 ? total / classes : 0;
      state.oldHigh[r][x] = classes > 0 ? (total + classes - 1) / classes : 0;
      for (int c = 1; c <= classes; ++c) {
        int shortfall =
            cellShortfall(state.oldCell[r][x][c], state.oldLow[r][x], state.oldHigh[r][x]);
        state.oldCellsOut[r] += shortfall > 0;
        addLevel(state.levels, oldClassShortfall, shortfall);
      }
    }
    if (state.oldCellsOut[r] > 0) addLevel(state.levels, oldClassesOutOfRange, 1);
  }
}

// The change of the old-class figures when one student of old class r and sex x moves.
void oldClassChange(const ExchangeState& state, int r, int x, int from, int to, int& cellsOut,
                    Levels& change) {
  // cellsOut is added to, not set, and the oldClassesOutOfRange level is left to the caller:
  // whether the old class is out depends on its cells of both sexes, which oldCellsOut holds.
  int low = state.oldLow[r][x], high = state.oldHigh[r][x];
  for (int side = 0; side < 2; ++side) {
    int c = side == 0 ? from : to;
    int count = state.oldCell[r][x][c];
    int before = cellShortfall(count, low, high);
    int after = cellShortfall(count + (side == 0 ? -1 : 1), low, high);
    change.value[oldClassShortfall] += after - before;
    cellsOut += (after > 0) - (before > 0);
  }
}

// The change of a mark's figures when one marked student moves.
void markChange(const ExchangeMark& mark, int from, int to, Levels& change) {
  // The level changes only when the mark passes between no class out and some class out; going
  // from two classes out to one changes just the shortfall.
  int outBefore = mark.classesOut, out = mark.classesOut;
  for (int side = 0; side < 2; ++side) {
    int c = side == 0 ? from : to;
    int before = cellShortfall(mark.count[c], mark.low, mark.high);
    int after = cellShortfall(mark.count[c] + (side == 0 ? -1 : 1), mark.low, mark.high);
    change.value[markShortfall] += after - before;
    out += (after > 0) - (before > 0);
  }
  change.value[marksOutOfRange] += (out > 0) - (outBefore > 0);
}

// Has to be called while the line still has its counts and shortfall from before the move.
void lineChange(const ExchangeState& state, const ExchangeLine& line, int from, int to,
                Levels& change) {
  int after = lineShortfallAfter(line, state.classes, from, to);
  change.value[lineShortfall] += after - line.shortfall;
  change.value[unmetLines] += (after > 0) - (line.shortfall > 0);
}

// Walks the memberships of two students at once; an entry both share moves both ways and
// changes nothing.
template <typename Visit>
void eachOwnEntry(const std::vector<int>& start, const std::vector<int>& index, int a, int b,
                  Visit visit) {
  // Merges the two sorted runs: an entry only a has is visited with true, one only b has with
  // false. With entries 1, 4 for a and 4, 6 for b, it visits 1 and 6 and skips 4.
  int i = start[a], iEnd = start[a + 1], j = start[b], jEnd = start[b + 1];
  while (i < iEnd || j < jEnd) {
    if (j == jEnd || (i < iEnd && index[i] < index[j])) {
      visit(index[i++], true);
    } else if (i == iEnd || index[j] < index[i]) {
      visit(index[j++], false);
    } else {
      ++i;
      ++j;
    }
  }
}

}  // namespace

// The first level that differs decides, whatever follows: 0, 5 is better than 1, 0. Returns -1
// when a is the better one, 0 when all levels are equal.
int compareLevels(const Levels& a, const Levels& b) {
  for (int k = 0; k < levelCount; ++k)
    if (a.value[k] != b.value[k]) return a.value[k] < b.value[k] ? -1 : 1;
  return 0;
}

// The fourth power makes one large gap cost far more than several small ones: a gap of 0.2 gives
// 0.0016, two gaps of 0.1 together only 0.0002.
double balanceOf(double gap) {
  double square = gap * gap;
  return square * square;
}

// Replaces whatever the state held. The order matters: the conditions need the class count, and
// countEverything needs scores, lines and marks.
void buildExchangeState(ExchangeState& state, const HairyoFile& file) {
  state = ExchangeState{};
  bool inRange = classCount >= 1 && classCount <= maxClasses;
  for (int s = 1; inRange && s <= studentCount; ++s)
    inRange = newClass[s] >= 1 && newClass[s] <= classCount;
  // A single student without a valid class empties the whole state, so the later loops find no
  // students or classes instead of indexing with a bad class number.
  state.students = inRange ? studentCount : 0;
  state.classes = inRange ? classCount : 0;
  state.scores = 1 + subjectCount;
  int n = state.students;
  state.cls.assign(n + 1, 0);
  state.sexOf.assign(n + 1, 0);
  state.oldOf.assign(n + 1, 0);
  state.fixedTo.assign(n + 1, 0);
  state.groupOf.assign(n + 1, -1);
  for (int s = 1; s <= n; ++s) {
    state.cls[s] = newClass[s];
    state.sexOf[s] = sex[s] == 1 ? 1 : 0;
    state.oldOf[s] = oldClass[s] >= 1 && oldClass[s] <= maxClasses ? oldClass[s] : 0;
  }
  // The assignment at the start, against which movedStudents compares.
  state.home = state.cls;
  readScores(state);
  readConditions(state, file);
  countEverything(state);
}

// A student with a fixed class may move only into that class, and only while outside it; once
// there, the student stays.
bool mayMove(const ExchangeState& state, int student, int to) {
  int fixed = state.fixedTo[student];
  return fixed == 0 || (state.cls[student] != fixed && to == fixed);
}

// Requiring the same sex keeps class sizes and the sex counts unchanged, which the exchange
// predictions below rely on.
bool mayExchange(const ExchangeState& state, int a, int b) {
  return a != b && state.sexOf[a] == state.sexOf[b] && state.cls[a] != state.cls[b] &&
         mayMove(state, a, state.cls[b]) && mayMove(state, b, state.cls[a]);
}

// Assumes a pair that mayExchange accepts: sizes stay equal, so the class limit levels remain 0 in
// the change, and the sex of a stands for both.
void exchangeLevels(const ExchangeState& state, int a, int b, Levels& change) {
  int x = state.cls[a], y = state.cls[b];
  std::fill(std::begin(change.value), std::end(change.value), 0);
  if (state.fixedTo[a] > 0)
    change.value[unmetFixed] += (y != state.fixedTo[a]) - (x != state.fixedTo[a]);
  if (state.fixedTo[b] > 0)
    change.value[unmetFixed] += (x != state.fixedTo[b]) - (y != state.fixedTo[b]);
  // Two students of the same old class and sex swap places within the same cells, so nothing
  // changes. With different old classes the cells are separate, and the two changes can simply be
  // added.
  int r = state.oldOf[a], q = state.oldOf[b], sexValue = state.sexOf[a];
  if (r != q) {
    int cellsOutR = 0, cellsOutQ = 0;
    if (r > 0) oldClassChange(state, r, sexValue, x, y, cellsOutR, change);
    if (q > 0) oldClassChange(state, q, sexValue, y, x, cellsOutQ, change);
    if (r > 0)
      change.value[oldClassesOutOfRange] +=
          (state.oldCellsOut[r] + cellsOutR > 0) - (state.oldCellsOut[r] > 0);
    if (q > 0)
      change.value[oldClassesOutOfRange] +=
          (state.oldCellsOut[q] + cellsOutQ > 0) - (state.oldCellsOut[q] > 0);
  }
  eachOwnEntry(state.markStart, state.markIndex, a, b, [&](int m, bool ofStudent) {
    markChange(state.marks[m], ofStudent ? x : y, ofStudent ? y : x, change);
  });
  eachOwnEntry(state.lineStart, state.lineIndex, a, b, [&](int l, bool ofStudent) {
    lineChange(state, state.lines[l], ofStudent ? x : y, ofStudent ? y : x, change);
  });
}

// Looks only at the levels from unmetLines onwards; those placed before it are not checked.
bool allMet(const ExchangeState& state) {
  for (int k = unmetLines; k < levelCount; ++k)
    if (state.levels.value[k] != 0) return false;
  return true;
}

// A quick yes or no in place of exchangeLevels, valid only while all conditions are met, because
// it takes every count to be within its range. It checks neither sex nor class, which mayExchange
// does.
bool exchangeKeepsMet(const ExchangeState& state, int a, int b) {
  int x = state.cls[a], y = state.cls[b];
  if (state.fixedTo[a] > 0 || state.fixedTo[b] > 0) return false;
  int r = state.oldOf[a], q = state.oldOf[b], v = state.sexOf[a];
  if (r != q) {
    // The class left must be above the low bound and the class entered below the high one. With
    // 2..3, counts of 3 and 2 become 2 and 3 and pass; where both bounds are equal, no such
    // exchange passes.
    if (r > 0 && (state.oldCell[r][v][x] <= state.oldLow[r][v] ||
                  state.oldCell[r][v][y] >= state.oldHigh[r][v]))
      return false;
    if (q > 0 && (state.oldCell[q][v][y] <= state.oldLow[q][v] ||
                  state.oldCell[q][v][x] >= state.oldHigh[q][v]))
      return false;
  }
  bool kept = true;
  eachOwnEntry(state.markStart, state.markIndex, a, b, [&](int m, bool ofStudent) {
    const ExchangeMark& mark = state.marks[m];
    int from = ofStudent ? x : y, to = ofStudent ? y : x;
    kept = kept && mark.count[from] > mark.low && mark.count[to] < mark.high;
  });
  eachOwnEntry(state.lineStart, state.lineIndex, a, b, [&](int l, bool ofStudent) {
    const ExchangeLine& line = state.lines[l];
    // Taking one member off a met 一緒 line would split it, so any such line the two don't share
    // refuses the exchange. Other lines need the class entered to have no member yet.
    kept = kept && !line.together && line.count[ofStudent ? y : x] == 0;
  });
  return kept;
}

// The change in total balance, negative when the averages become more even. Class sizes stay the
// same in an exchange, so the present scales still hold and only the sums shift by the score
// difference d.
double exchangeBalance(const ExchangeState& state, int a, int b) {
  int x = state.cls[a], y = state.cls[b];
  const double* scoreA = &state.score[a * maxScores];
  const double* scoreB = &state.score[b * maxScores];
  double balance = 0;
  for (int t = 0; t < maxScores; ++t) {
    double d = scoreB[t] - scoreA[t];
    balance += balanceOf((state.sum[x][t] + d) * state.scale[x][t]) +
               balanceOf((state.sum[y][t] - d) * state.scale[y][t]);
  }
  return balance - state.classBalance[x] - state.classBalance[y];
}

void exchangeEffect(const ExchangeState& state, int a, int b, ExchangeEffect& effect) {
  exchangeLevels(state, a, b, effect.change);
  int x = state.cls[a], y = state.cls[b];
  const double* scoreA = &state.score[a * maxScores];
  const double* scoreB = &state.score[b * maxScores];
  double balance = 0, largestX = 0, largestY = 0, squares = 0;
  for (int t = 0; t < maxScores; ++t) {
    double d = scoreB[t] - scoreA[t];
    double gapX = (state.sum[x][t] + d) * state.scale[x][t];
    double gapY = (state.sum[y][t] - d) * state.scale[y][t];
    balance += balanceOf(gapX) + balanceOf(gapY);
    largestX = std::max(largestX, std::fabs(gapX));
    largestY = std::max(largestY, std::fabs(gapY));
    squares += gapX * gapX + gapY * gapY;
  }
  // balance and squares are changes against the present state, whereas largest holds the new
  // largest gaps themselves, first for the class of a, then for that of b.
  effect.balance = balance - state.classBalance[x] - state.classBalance[y];
  effect.largest[0] = largestX;
  effect.largest[1] = largestY;
  effect.squares = squares - state.classSquares[x] - state.classSquares[y];
}

// Applies one move and brings every figure up to date. It doesn't ask mayMove, so the caller
// decides whether the move is allowed.
void moveStudent(ExchangeState& state, int s, int to) {
  int from = state.cls[s];
  if (from == to) return;
  Levels& levels = state.levels;
  int fixed = state.fixedTo[s];
  if (fixed > 0) addLevel(levels, unmetFixed, (to != fixed) - (from != fixed));
  for (int k = state.lineStart[s]; k < state.lineStart[s + 1]; ++k) {
    ExchangeLine& line = state.lines[state.lineIndex[k]];
    // The change is worked out from the old counts, so it must come before they are altered; the
    // same holds for the marks and old-class cells below.
    Levels change{};
    lineChange(state, line, from, to, change);
    for (int v = 0; v < levelCount; ++v) levels.value[v] += change.value[v];
    --line.count[from];
    ++line.count[to];
    line.shortfall = lineShortfallOf(line, state.classes);
  }
  for (int k = state.markStart[s]; k < state.markStart[s + 1]; ++k) {
    ExchangeMark& mark = state.marks[state.markIndex[k]];
    Levels change{};
    markChange(mark, from, to, change);
    for (int v = 0; v < levelCount; ++v) levels.value[v] += change.value[v];
    mark.count[from] -= 1;
    mark.count[to] += 1;
    mark.classesOut = 0;
    for (int c = 1; c <= state.classes; ++c)
      mark.classesOut += cellShortfall(mark.count[c], mark.low, mark.high) > 0;
  }
  int r = state.oldOf[s], x = state.sexOf[s];
  if (r > 0) {
    int cellsOut = 0;
    Levels change{};
    oldClassChange(state, r, x, from, to, cellsOut, change);
    // Only the shortfall is taken from change, as oldClassChange leaves the out-of-range level
    // untouched; that one follows from oldCellsOut before it is updated.
    levels.value[oldClassShortfall] += change.value[oldClassShortfall];
    addLevel(levels, oldClassesOutOfRange,
             (state.oldCellsOut[r] + cellsOut > 0) - (state.oldCellsOut[r] > 0));
    state.oldCellsOut[r] += cellsOut;
    --state.oldCell[r][x][from];
    ++state.oldCell[r][x][to];
  }
  // The over-limit share of both classes is taken out with the old sizes and put back with the new
  // ones. A class two over the limit that loses a student gives back 2 and adds 1, and still
  // counts as one class over.
  for (int c : {from, to}) {
    if (state.size[c] > classSizeLimit) {
      addLevel(levels, classesOverLimit, -1);
      addLevel(levels, studentsOverLimit, classSizeLimit - state.size[c]);
    }
  }
  --state.size[from];
  ++state.size[to];
  --state.sexSize[from][x];
  ++state.sexSize[to][x];
  for (int c : {from, to}) {
    if (state.size[c] > classSizeLimit) {
      addLevel(levels, classesOverLimit, 1);
      addLevel(levels, studentsOverLimit, state.size[c] - classSizeLimit);
    }
  }
  for (int t = 0; t < state.scores; ++t) {
    state.sum[from][t] -= state.score[s * maxScores + t];
    state.sum[to][t] += state.score[s * maxScores + t];
  }
  state.cls[s] = static_cast<std::int16_t>(to);
  // Comes last because the scales need the new sizes and the caches need the new sums.
  rescaleClass(state, from);
  rescaleClass(state, to);
}

void exchangeStudents(ExchangeState& state, int student, int partner) {
  // Both classes are noted first, since the first move overwrites the student's own. Between the
  // two moves the sizes are off by one, which the second move evens out again.
  int x = state.cls[student], y = state.cls[partner];
  moveStudent(state, student, y);
  moveStudent(state, partner, x);
}

double totalBalance(const ExchangeState& state) {
  double total = 0;
  for (int c = 1; c <= state.classes; ++c) total += state.classBalance[c];
  return total;
}

// Reads the cached maximum of each class, so it costs one step per class; with no classes it
// returns 0.
double largestGap(const ExchangeState& state) {
  double largest = 0;
  for (int c = 1; c <= state.classes; ++c) largest = std::max(largest, state.classLargest[c]);
  return largest;
}

double squaredGaps(const ExchangeState& state) {
  double total = 0;
  for (int c = 1; c <= state.classes; ++c) total += state.classSquares[c];
  return total;
}

// Finds the class and score with the largest gap; on a tie the first one found stays. A score of
// -1 means the key score, 0 and up a subject. Without classes cls remains 0, which tells that case
// from a real key score result.
void largestGapPlace(const ExchangeState& state, int& cls, int& score) {
  cls = 0;
  score = -1;
  // Starting below 0 lets even a gap of 0 be taken, so a state with classes always yields a valid
  // class.
  double largest = -1;
  for (int c = 1; c <= state.classes; ++c) {
    for (int t = 0; t < state.scores; ++t) {
      double gap = std::fabs(state.sum[c][t] * state.scale[c][t]);
      if (gap > largest) {
        largest = gap;
        cls = c;
        score = t - 1;
      }
    }
  }
}

// Counts students away from their class at build time; one who moved and came back is not counted.
int movedStudents(const ExchangeState& state) {
  int moved = 0;
  for (int s = 1; s <= state.students; ++s) moved += state.cls[s] != state.home[s];
  return moved;
}
