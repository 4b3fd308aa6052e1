/*
 * Turns real and wide numbers into int by clamping at the ends of the range.
 */
#include "Data/DB/ConfigNumber.h"

#include <climits>
#include <cmath>

namespace Utils {

int saturatingInt(double v) {
  // NaN fails both comparisons below and would reach a cast that is undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

int saturatingInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

bool fitsInt(double v) {
  // The integer part fits: (INT_MIN - 1, INT_MAX + 1) exclusive.
  return std::isfinite(v) && v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0;
}

// Widening a first avoids int overflow: INT_MAX + 1 gives INT_MAX.
int saturatingAdd(int a, int b) { return saturatingInt(static_cast<long long>(a) + b); }

}  // namespace Utils
