// Lower-case hexadecimal text of bytes, and random hexadecimal text from the
// system's cryptographic generator (session ids, salts shown as text, guest
// credentials). Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>

namespace Hex {

// Two lower-case digits per byte.
std::string encode(const unsigned char* data, size_t size);
// `bytes` random bytes as 2 × bytes digits; empty when the system cannot
// supply random bytes.
std::string random(size_t bytes);

}  // namespace Hex
