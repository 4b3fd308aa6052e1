// The client's receive loop on a socket whose peer sends arbitrary bytes:
// the reply header, the block read in pieces and its decoding, up to the
// hand-over of the text. The peer is one end of a socket pair holding the
// input, closed after it. Must never crash, hang or leak, and never hand on
// a text beyond the frame bound.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/SocketRequest.h"
#include "engine/base/Console.h"

namespace {
size_t g_handedOn = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setSystemLogMuted(true);
  NetManager::getInstance()->setReplySink([](const char* text) {
    const size_t length = std::string(text).size();
    if (length > NetManager::getInstance()->getFrameKeys().maxBytes) __builtin_trap();
    g_handedOn = length;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 0;
  // The socket buffer holds the fuzzer's inputs (a few KiB) in one write.
  size_t written = 0;
  while (written < size) {
    ssize_t n = ::write(pair[1], data + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::shutdown(pair[1], SHUT_WR);
  NetManager::getInstance()->receive(new SocketRequest(pair[0]));  // takes and closes it
  ::close(pair[1]);
  return 0;
}
