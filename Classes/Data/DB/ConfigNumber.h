// Conversions of configuration numbers (database columns, and the stats the
// battle and the rules compute from them) to integers. Every such
// conversion goes through here, so a value beyond int in the data
// (1e19, 9e999, a 64-bit column) saturates instead of being undefined or
// wrapping. Pure functions, any thread.
#pragma once

#include <cstdint>

namespace Utils {

// Integer part (toward zero), saturated to the int range: values at or past
// an end, and the infinities, give that end; NaN gives 0.
int saturatingInt(double v);
int saturatingInt(long long v);

// True when v is finite and its integer part fits an int (saturatingInt
// then changes nothing but the fraction).
bool fitsInt(double v);

// a + b computed wide, then saturated.
int saturatingAdd(int a, int b);

}  // namespace Utils
