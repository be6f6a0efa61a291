/*
 * Checks the 16-bit rounding and the whole-number test with chosen cases and a full sweep, then
 * allocates and releases the global columns. The column test sets hasElectiveC before each
 * allocation, which reads it, and ends with the flag at 0 and the table released.
 */
#include "students/student_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// For 85.0 the product 85000 is held as 19464; less 10 * 8500 it wraps back to a third decimal of
// 0, so the result stays 85.0.
TEST(RoundTo2, RoundsHalfUpOnTruncatedProducts) {
  const struct {
    double x;
    double rounded;
  } cases[] = {
      {2.675, 2.68},    {0.29, 0.29},
      {1.005, 1.00},  // stored just below 1.005, and the product is truncated
      {85.0, 85.0},     {72.499, 72.50},
      {327.67, 327.67},
  };
  for (const auto& c : cases) EXPECT_EQ(roundTo2(c.x), c.rounded) << c.x;
}

TEST(RoundTo2, NegativeValuesMirrorTheirMagnitude) {
  EXPECT_EQ(roundTo2(-1.239), -1.24);
  EXPECT_EQ(roundTo2(-2.675), -2.68);
  EXPECT_EQ(roundTo2(-1.005), -1.00);
  EXPECT_EQ(roundTo2(-327.67), -327.67);
  double tiny = roundTo2(-0.004);
  EXPECT_EQ(tiny, 0.0);
  // Negative zero equals 0.0, so the comparison above cannot tell them apart; printf would write
  // "-0.00".
  EXPECT_FALSE(std::signbit(tiny));
  char written[16];
  std::snprintf(written, sizeof written, "%5.2f", tiny);
  EXPECT_STREQ(written, " 0.00");
}

// A score read from a rank file, written again with "%6.2f" and read back must not drift,
// however often the assignment is saved.
TEST(RoundTo2, EveryTwoDecimalScoreSurvivesRepeatedRankFileRoundTrips) {
  // 32767 hundredths are the most that 16 bits hold, so the sweep covers every score up to 327.67
  // in magnitude.
  for (int cents = -32767; cents <= 32767; ++cents) {
    const double score = cents / 100.0;
    double value = roundTo2(score);
    for (int trip = 0; trip < 4; ++trip) {
      char written[16];
      std::snprintf(written, sizeof written, "%6.2f", value);
      value = roundTo2(std::strtod(written, nullptr));
    }
    // Exact equality is right here: both sides are the same whole number divided by 100.0.
    ASSERT_EQ(value, score) << cents;
  }
}

TEST(RoundTo2, IsDefinedForEveryDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Only finiteness is asked, since large values wrap: 40000.0 comes out as 23.04.
  for (double x : {nan, inf, -inf, 1e300, -1e300, 40000.0, -40000.0})
    EXPECT_TRUE(std::isfinite(roundTo2(x))) << x;
}

TEST(IsInteger, JudgesTheSixteenBitTruncation) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    int whole;
  } cases[] = {
      {85.0, 1},     {85.5, 0},    {-12.0, 1},
      {-0.25, 0},    {32767.0, 1}, {32768.0, 0},  // the truncation wraps in 16 bits
      {-32769.0, 0}, {1e300, 0},   {std::numeric_limits<double>::quiet_NaN(), 0},
      {inf, 0},      {-inf, 0},
  };
  // 32768.0 truncates to -32768, so the difference is 65536 instead of 0.
  for (const auto& c : cases) EXPECT_EQ(isInteger(c.x), c.whole) << c.x;
}

TEST(StudentTableColumns, AreZeroFilledAndElectiveCExistsOnlyWithItsLine) {
  hasElectiveC = 0;
  allocateStudentTable();
  EXPECT_EQ(electiveC, nullptr);
  ASSERT_NE(subjectScore, nullptr);
  // Slot 450 * 11 + 10 = 4960 is the last of the 4961 entries.
  EXPECT_EQ(subjectScore[subjectSlot(maxStudents, maxSubjects - 1)], 0.0);
  EXPECT_EQ(newClass[maxStudents], 0);
  releaseStudentTable();
  EXPECT_EQ(newClass, nullptr);

  hasElectiveC = 1;
  allocateStudentTable();
  ASSERT_NE(electiveC, nullptr);
  EXPECT_EQ(electiveC[maxStudents], 0);
  releaseStudentTable();
  // An allocation with hasElectiveC at 0 does not touch this pointer, so the release has to clear
  // it.
  EXPECT_EQ(electiveC, nullptr);
  hasElectiveC = 0;
}

}  // namespace
