/*
 * Checks that converting and adding configuration numbers clamps to the int range instead of
 * wrapping or overflowing.
 */
#include "Data/DB/ConfigNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(ConfigNumber, ConversionsTruncateTowardZeroAndSaturateAtTheEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    int out;
    bool fits;
  };
  // Whether a number fits is decided after truncation: 2147483647.5 becomes INT_MAX and fits,
  // while 2147483648.0 does not. NaN has no nearest end, so it gives 0 and does not fit.
  const Case cases[] = {
      {0.0, 0, true},
      {2.9, 2, true},
      {-2.9, -2, true},
      {2147483647.5, INT_MAX, true},
      {2147483648.0, INT_MAX, false},
      {1e19, INT_MAX, false},
      {-2147483648.7, INT_MIN, true},
      {-2147483649.0, INT_MIN, false},
      {-1e19, INT_MIN, false},
      {inf, INT_MAX, false},
      {-inf, INT_MIN, false},
      {std::nan(""), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::saturatingInt(c.in), c.out) << c.in;
    EXPECT_EQ(Utils::fitsInt(c.in), c.fits) << c.in;
  }
  EXPECT_EQ(Utils::saturatingInt(5000000000LL), INT_MAX);
  EXPECT_EQ(Utils::saturatingInt(LLONG_MIN), INT_MIN);
  EXPECT_EQ(Utils::saturatingInt(-7LL), -7);
}

TEST(ConfigNumber, SumsAreWideThenSaturated) {
  EXPECT_EQ(Utils::saturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(Utils::saturatingAdd(INT_MIN, -1), INT_MIN);
  // Neither end is clamped here: 2147483647 - 2147483648 is exactly -1.
  EXPECT_EQ(Utils::saturatingAdd(INT_MAX, INT_MIN), -1);
  EXPECT_EQ(Utils::saturatingAdd(1000, -1), 999);
}

}  // namespace
