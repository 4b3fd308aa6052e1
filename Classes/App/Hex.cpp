/*
 * Writes each byte as two digits, high half first, and makes random text by passing generator
 * bytes through the same encoder.
 */
#include "App/Hex.h"

#include <openssl/rand.h>

#include <climits>
#include <vector>

namespace Hex {

std::string encode(const unsigned char* data, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

std::string random(size_t bytes) {
  // `RAND_bytes` takes an int length, so larger counts are refused before the cast.
  if (bytes > static_cast<size_t>(INT_MAX)) return std::string();
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return std::string();
  return encode(buffer.data(), bytes);
}

}  // namespace Hex
