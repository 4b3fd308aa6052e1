// Feeds arbitrary bytes to the client's reply-frame decoder as if a peer had
// sent them: header check, then the block that follows. Must never crash,
// never allocate beyond the bound and never yield text longer than announced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Net/NetSocket/Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < Frame::kReplyHeaderSize) return 0;
  // A small bound keeps the fuzzer's allocations small; the logic is the same.
  constexpr uint32_t kBound = 1u << 20;
  Frame::ReplyHeader header;
  if (Frame::parseReplyHeader(data, kBound, &header) != Frame::Error::None) return 0;
  size_t available = size - Frame::kReplyHeaderSize;
  size_t block = header.length - 4;
  if (block > available) block = available;  // peer closed early
  std::string text;
  // Decoding consumes its block, as the transport's receive buffer.
  std::vector<uint8_t> received(data + Frame::kReplyHeaderSize, data + Frame::kReplyHeaderSize + block);
  int n = Frame::decodeReplyBlock(received.data(), block, header.textLength, &text);
  if (n >= 0 && (static_cast<size_t>(n) != text.size() || text.size() > header.textLength)) std::abort();
  if (n < 0 && !text.empty()) std::abort();
  return 0;
}
