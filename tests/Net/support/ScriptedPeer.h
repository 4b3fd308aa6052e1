// A game-server stand-in on 127.0.0.1 (ephemeral port) for transport tests:
// accepts connections one after the other, reads one request frame, records
// its decoded text and answers with whatever the script returns for it
// (raw bytes, so tests can send broken frames). Stops by itself when
// destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Net/NetSocket/Frame.h"
#include "Net/NetSocket/NetHandlerManager.h"

class ScriptedPeer {
 public:
  // Returns the bytes to write back for a request text (empty: close).
  using Script = std::function<std::vector<uint8_t>(const std::string& request)>;

  // `port` 0 picks an ephemeral port.
  explicit ScriptedPeer(Script script, int port = 0) : script_(std::move(script)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
  }

  ~ScriptedPeer() {
    stop_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    thread_.join();
  }

  int port() const { return port_; }

  // A loopback port nobody listens on (bound once, then released).
  static int unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  size_t requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
  }

  // A well-formed reply frame for `text`.
  static std::vector<uint8_t> reply(const std::string& text) {
    std::vector<uint8_t> frame;
    Frame::buildReply(text, 0x0BADF00Du, Frame::kDefaultCheckMask, &frame);
    return frame;
  }

 private:
  static bool readAll(int fd, uint8_t* out, size_t n) {
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::recv(fd, out + got, n - got, 0);
      if (r <= 0) return false;
      got += static_cast<size_t>(r);
    }
    return true;
  }

  void run() {
    while (!stop_) {
      int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) return;
      timeval tv{2, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      uint8_t head[4];
      std::string text;
      if (readAll(fd, head, 4)) {
        uint32_t length = Frame::getBigEndian(head);
        if (Frame::checkRequestLength(length, Frame::kDefaultMaxBytes) == Frame::Error::None) {
          std::vector<uint8_t> body(length);
          if (readAll(fd, body.data(), length)) {
            Frame::decodeRequestBody(body.data(), body.size(), Frame::kDefaultCheckMask,
                                     Frame::kDefaultMaxBytes, &text);
          }
        }
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(text);
      }
      std::vector<uint8_t> out = script_(text);
      size_t sent = 0;
      while (sent < out.size()) {
        ssize_t w = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (w <= 0) break;
        sent += static_cast<size_t>(w);
      }
      ::close(fd);
    }
  }

  Script script_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Runs dispatcher frames (about 1/60 s apart) until `done` holds or
// `timeoutMs` passes; returns whether `done` held.
template <typename Done>
bool runFramesUntil(Done done, int timeoutMs = 5000) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    NetHandlerManager::getInstance()->update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return true;
}
