#include "assignment/exchanges.h"

#include <algorithm>

#include "assignment/class_change.h"
#include "assignment/exchange_search.h"
#include "assignment/exchange_state.h"
#include "students/student_table.h"

namespace {

AimFigures figuresOf(const ExchangeState& state) {
  AimFigures figures{};
  const Levels& levels = state.levels;
  figures.classesOverLimit = static_cast<int>(levels.value[classesOverLimit]);
  figures.unmetLines = static_cast<int>(levels.value[unmetLines]);
  figures.unmetFixed = static_cast<int>(levels.value[unmetFixed]);
  figures.marksOutOfRange = static_cast<int>(levels.value[marksOutOfRange]);
  figures.oldClassesOutOfRange = static_cast<int>(levels.value[oldClassesOutOfRange]);
  figures.largestGap = largestGap(state);
  largestGapPlace(state, figures.largestGapClass, figures.largestGapScore);
  figures.squaredGaps = squaredGaps(state);
  figures.moved = movedStudents(state);
  return figures;
}

// The exchanges that take the classes from now to those of the state, which has the same boys
// and girls in every class: each puts one student where it ends, with a partner that ends in
// the student's class when there is one. Fixed students go first, straight into their class,
// so that none is ever moved anywhere else on the way.
void exchangesBetween(std::vector<std::int16_t> now, const ExchangeState& state,
                      std::vector<Exchange>& exchanges) {
  std::vector<int> order;
  for (int s = 1; s <= state.students; ++s)
    if (state.fixedTo[s] > 0) order.push_back(s);
  for (int s = 1; s <= state.students; ++s)
    if (state.fixedTo[s] == 0) order.push_back(s);
  for (int a : order) {
    int target = state.cls[a];
    if (now[a] == target) continue;
    int partner = 0;
    for (int b = 1; b <= state.students; ++b) {
      if (now[b] != target || state.cls[b] == target || state.sexOf[b] != state.sexOf[a] ||
          state.fixedTo[b] > 0)
        continue;
      if (partner == 0 || (state.cls[b] == now[a] && state.cls[partner] != now[a])) partner = b;
    }
    exchanges.push_back({a, partner, now[a], now[partner]});
    std::swap(now[a], now[partner]);
  }
}

// How far one condition is from met: the shortfall of its line or mark, or its fixed students
// elsewhere.
int conditionShortfall(const ExchangeState& state, const HairyoFile& file, int condition) {
  for (const ExchangeLine& line : state.lines)
    if (line.condition == condition) return line.shortfall;
  for (const ExchangeMark& mark : state.marks) {
    if (mark.condition != condition) continue;
    int shortfall = 0;
    for (int c = 1; c <= state.classes; ++c)
      shortfall += std::max(0, mark.count[c] - mark.high) + std::max(0, mark.low - mark.count[c]);
    return shortfall;
  }
  const HairyoCondition& fixed = file.conditions[condition];
  int elsewhere = 0;
  for (const HairyoMember& m : fixed.members)
    elsewhere +=
        m.student >= 1 && m.student <= state.students && state.cls[m.student] != fixed.fixedClass;
  return elsewhere;
}

std::vector<int> unmetConditions(const ExchangeState& state, const HairyoFile& file) {
  std::vector<int> unmet;
  for (int k = 0; k < static_cast<int>(file.conditions.size()); ++k)
    if (conditionShortfall(state, file, k) > 0) unmet.push_back(k);
  return unmet;
}

ExchangePlan planExchanges(const HairyoFile& file, bool balance, double tolerance, long work) {
  ExchangeState state;
  buildExchangeState(state, file);
  ExchangePlan plan;
  plan.before = figuresOf(state);
  bringClassesToLimit(state, plan.exchanges);
  std::vector<std::int16_t> afterMoves = state.cls;
  plan.unmeetable = unmeetableConditions(state, file);
  mendWithExchanges(state);
  // 配慮だけ直す evens out only what mending made worse than it was. Within a tolerance the
  // first half of the work weighs the students moved; the second half, needed only when
  // that fell short of the tolerance, does not.
  double limit = balance ? tolerance : plan.before.largestGap;
  if (limit > 0) {
    balanceAverages(state, limit, work / 2, true);
    if (largestGap(state) > limit) balanceAverages(state, limit, work - work / 2, false);
  } else if (balance) {
    balanceAverages(state, 0, work, false);
  }
  takeBackMoves(state, limit);
  exchangesBetween(afterMoves, state, plan.exchanges);
  plan.after = figuresOf(state);
  plan.unmet = unmetConditions(state, file);
  return plan;
}

struct Ranked {
  ExchangeCandidate candidate;
  Levels levels;
};

// Each pair tried in turn; those the filter keeps ranked by aims 0 to 4, then by the largest
// gap and the squared gaps after it.
template <typename Keep>
std::vector<ExchangeCandidate> rankExchanges(ExchangeState& state,
                                             const std::vector<std::pair<int, int>>& pairs,
                                             Keep keep) {
  std::vector<Ranked> ranked;
  for (auto [a, b] : pairs) {
    Exchange exchange{a, b, state.cls[a], state.cls[b]};
    exchangeStudents(state, a, b);
    if (keep()) ranked.push_back({{exchange, figuresOf(state)}, state.levels});
    exchangeStudents(state, a, b);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& p, const Ranked& q) {
    int levels = compareLevels(p.levels, q.levels);
    if (levels != 0) return levels < 0;
    if (p.candidate.after.largestGap != q.candidate.after.largestGap)
      return p.candidate.after.largestGap < q.candidate.after.largestGap;
    return p.candidate.after.squaredGaps < q.candidate.after.squaredGaps;
  });
  std::vector<ExchangeCandidate> best;
  for (std::size_t k = 0; k < ranked.size() && k < candidateCount; ++k)
    best.push_back(ranked[k].candidate);
  return best;
}

}  // namespace

ExchangePlan arrangeClasses(const HairyoFile& file, double tolerance, long work) {
  return planExchanges(file, true, tolerance, work);
}

ExchangePlan mendConditions(const HairyoFile& file, long work) {
  return planExchanges(file, false, 0, work);
}

std::vector<ExchangeCandidate> candidatesForCondition(const HairyoFile& file, int condition) {
  ExchangeState state;
  buildExchangeState(state, file);
  if (condition < 0 || condition >= static_cast<int>(file.conditions.size())) return {};
  int before = conditionShortfall(state, file, condition);
  if (before == 0) return {};
  std::vector<char> member(state.students + 1, 0);
  for (const HairyoMember& m : file.conditions[condition].members)
    if (m.student >= 1 && m.student <= state.students) member[m.student] = 1;
  std::vector<std::pair<int, int>> pairs;
  for (int a = 1; a <= state.students; ++a) {
    if (!member[a]) continue;
    for (int b = 1; b <= state.students; ++b)
      if (mayExchange(state, a, b) && !(member[b] && b < a)) pairs.push_back({a, b});
  }
  return rankExchanges(state, pairs,
                       [&] { return conditionShortfall(state, file, condition) < before; });
}

std::vector<ExchangeCandidate> candidatesForStudent(const HairyoFile& file, int student) {
  ExchangeState state;
  buildExchangeState(state, file);
  if (student < 1 || student > state.students) return {};
  std::vector<std::pair<int, int>> pairs;
  for (int b = 1; b <= state.students; ++b)
    if (mayExchange(state, student, b)) pairs.push_back({student, b});
  return rankExchanges(state, pairs, [] { return true; });
}

AimFigures measureAims(const HairyoFile& file) {
  ExchangeState state;
  buildExchangeState(state, file);
  return figuresOf(state);
}

void makeExchange(const Exchange& exchange) {
  changeStudentClass(exchange.student, exchange.partnerClass);
  if (exchange.partner != 0) changeStudentClass(exchange.partner, exchange.studentClass);
}
