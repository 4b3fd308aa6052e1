// One request-frame exchange with a game server on loopback, as the
// client's transport does it, for the server tests: raw bytes out, the
// decoded reply text back. Every read is bounded by a wall-clock time-out.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Net/NetSocket/Frame.h"

namespace testenv {

// A request frame of `text` under the default key and mask.
inline std::vector<uint8_t> requestFrame(const std::string& text, uint32_t key = Frame::kDefaultRequestKey) {
  std::vector<uint8_t> frame;
  Frame::buildRequest(text, key, Frame::kDefaultCheckMask, &frame);
  return frame;
}

// A connected loopback socket (receive time-out `timeoutSeconds`), or -1.
inline int connectLoopback(int port, int timeoutSeconds = 5) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval tv{timeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends `bytes` on a new connection and reads until the server closes (or
// the time-out). Returns the decoded reply text, "" when no reply frame
// came; `closedWithoutReply` tells whether the server closed having sent
// nothing.
inline std::string exchange(int port, const std::vector<uint8_t>& bytes, bool* closedWithoutReply = nullptr) {
  const int fd = connectLoopback(port);
  if (fd < 0) return "";
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  std::vector<uint8_t> in;
  uint8_t buf[4096];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) in.insert(in.end(), buf, buf + n);
  ::close(fd);
  if (closedWithoutReply) *closedWithoutReply = in.empty() && n == 0;
  Frame::ReplyHeader header;
  std::string text;
  if (in.size() >= Frame::kReplyHeaderSize &&
      Frame::parseReplyHeader(in.data(), Frame::kDefaultMaxBytes, &header) == Frame::Error::None) {
    Frame::decodeReplyBlock(in.data() + Frame::kReplyHeaderSize, in.size() - Frame::kReplyHeaderSize,
                            header.textLength, &text);
  }
  return text;
}

inline std::string exchange(int port, const std::string& requestText) {
  return testenv::exchange(port, testenv::requestFrame(requestText));
}

}  // namespace testenv
