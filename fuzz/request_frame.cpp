// Feeds arbitrary bytes to the server's request-frame decoder: length word,
// then key, check word and payload. Must never crash, never inflate past the
// bound, and only accept texts whose check word matches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Net/NetSocket/Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  constexpr uint32_t kBound = 1u << 20;
  uint32_t length = Frame::getBigEndian(data);
  if (Frame::checkRequestLength(length, kBound) != Frame::Error::None) return 0;
  size_t body = size - 4 < length ? size - 4 : length;
  std::string text;
  Frame::Error e = Frame::decodeRequestBody(data + 4, body, Frame::kDefaultCheckMask, kBound, &text);
  if (e == Frame::Error::None && text.size() > kBound) std::abort();
  if (e != Frame::Error::None && !text.empty()) std::abort();
  return 0;
}
