/*
 * Wraps one descriptor in blocking POSIX socket calls. Connecting fills fd_, the time-outs are
 * then set on it, and the transfers loop over short counts and interrupted calls. A failure is
 * reported through the return value, in most places with a log line as well, and closing sets fd_
 * back to -1.
 */
#include "Net/NetSocket/SocketRequest.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "App/Log.h"

SocketRequest::SocketRequest() = default;

SocketRequest::~SocketRequest() {
  if (fd_ >= 0) sr_close();
}

void SocketRequest::logErr(int type) {
  // Copied first, because the log calls below may change errno.
  int err = errno;
  Log::autoLog("socketRequest occored err! The type is %d", type);
  Log::autoLog("The error id is %d", err);
}

bool SocketRequest::sr_connect_by_host(const std::string& host, int port) {
  // getaddrinfo rather than gethostbyname: workers resolve concurrently and
  // gethostbyname shares one static result between threads.
  addrinfo hints{};
  // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    if (found) freeaddrinfo(found);
    logErr(1);
    return false;
  }
  std::string first;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    char text[INET_ADDRSTRLEN] = {0};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    // An address that cannot be written as text is skipped; if none can, first stays empty and the
    // method fails without trying to connect.
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) continue;
    Log::autoLog("%s ", text);
    if (first.empty()) first = text;
  }
  freeaddrinfo(found);
  if (first.empty()) return false;
  return sr_connect(first, port);
}

bool SocketRequest::sr_connect(const std::string& ip, int port) {
  Log::autoLog("connect ip:%s, port:%d", ip.c_str(), port);
  // Checked before the cast to uint16_t, which would otherwise wrap: 65536 would become port 0.
  if (port <= 0 || port > 65535) {
    Log::autoLog("SocketRequest: port %d out of range", port);
    return false;
  }
  // The descriptor first exists here, so the time-out setters can only work after this call. When
  // the connect below fails, fd_ stays set until sr_close() or the destructor closes it.
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) {
    logErr(2);
    return false;
  }
  std::memset(&address_, 0, sizeof address_);
  address_.sin_family = AF_INET;
  address_.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, ip.c_str(), &address_.sin_addr) != 1 ||
      ::connect(fd_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0) {
    logErr(3);
    return false;
  }
  return true;
}

namespace {

bool setTimeout(int fd, int option, int seconds) {
  timeval tv{};
  tv.tv_sec = seconds;
  tv.tv_usec = 0;
  return ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

}  // namespace

bool SocketRequest::sr_set_send_timeout(int seconds) {
  if (!setTimeout(fd_, SO_SNDTIMEO, seconds)) {
    logErr(7);
    return false;
  }
  return true;
}

bool SocketRequest::sr_set_rec_timeout(int seconds) {
  if (!setTimeout(fd_, SO_RCVTIMEO, seconds)) {
    logErr(8);
    return false;
  }
  return true;
}

bool SocketRequest::sr_send(const void* data, size_t length) {
  Log::autoLog("bufferLen:%lu", static_cast<unsigned long>(length));
  const auto* p = static_cast<const char*>(data);
  size_t sent = 0;
  while (sent < length) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would by default end the process. If 600 of 1000 bytes were taken, the next round sends 400
    // from offset 600.
    ssize_t n = ::send(fd_, p + sent, length - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      logErr(4);
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

long SocketRequest::sr_recv(void* buffer, size_t size) {
  ssize_t n;
  do {
    n = ::recv(fd_, buffer, size, 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) logErr(5);
  return static_cast<long>(n);
}

// A short count does not say whether the peer closed, an error occurred or the time-out passed.
// With size 10, pieces of 4 and 3 bytes followed by a close return 7.
size_t SocketRequest::sr_recv_all(void* buffer, size_t size) {
  auto* p = static_cast<char*>(buffer);
  size_t got = 0;
  while (got < size) {
    long n = sr_recv(p + got, size - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

void SocketRequest::sr_close() {
  if (fd_ < 0) return;
  if (::close(fd_) != 0) logErr(6);
  // Reset even when close() reported an error, so that the destructor cannot close the same number
  // again after another thread has been given it.
  fd_ = -1;
}
