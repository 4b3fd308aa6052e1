#include "core/GameServer.h"

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "App/Log.h"
#include "Net/NetSocket/Frame.h"
#include "common/Passwords.h"

namespace vserver {

namespace {

uint32_t randomKey() {
  const std::string hex = randomHex(4);
  return hex.empty() ? 0x5EED1234u : static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
}

// One exchange. Keeps itself alive through the handlers' shared pointers.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, GameService& service)
      : socket_(std::move(socket)), timer_(socket_.get_executor()), service_(service) {}

  void start() {
    armTimer();
    auto self = shared_from_this();
    asio::async_read(socket_, asio::buffer(head_), [self](std::error_code ec, size_t) { self->onHead(ec); });
  }

 private:
  const Frame::Keys& keys() const { return service_.config().frame; }

  void armTimer() {
    timer_.expires_after(std::chrono::seconds(service_.config().ioTimeoutSeconds));
    auto self = shared_from_this();
    timer_.async_wait([self](std::error_code ec) {
      if (!ec) {
        Log::autoLog("GameServer: connection idle too long; closed");
        self->close();
      }
    });
  }

  void onHead(std::error_code ec) {
    if (ec) return close();
    const uint32_t length = Frame::getBigEndian(head_.data());
    Frame::Error e = Frame::checkRequestLength(length, keys().maxBytes);
    if (e != Frame::Error::None) {
      Log::autoLog("GameServer: request frame refused (%s, length %u)", Frame::errorName(e), length);
      return close();
    }
    body_.resize(length);
    auto self = shared_from_this();
    asio::async_read(socket_, asio::buffer(body_),
                     [self](std::error_code ec2, size_t) { self->onBody(ec2); });
  }

  void onBody(std::error_code ec) {
    if (ec) return close();
    std::string text;
    Frame::Error e =
        Frame::decodeRequestBody(body_.data(), body_.size(), keys().checkMask, keys().maxBytes, &text);
    if (e != Frame::Error::None) {
      Log::autoLog("GameServer: request frame refused (%s)", Frame::errorName(e));
      return close();
    }
    const std::string reply = service_.handle(text);
    if (!Frame::buildReply(reply, randomKey(), keys().checkMask, &out_)) {
      Log::autoLog("GameServer: cannot build the reply frame");
      return close();
    }
    auto self = shared_from_this();
    asio::async_write(socket_, asio::buffer(out_), [self](std::error_code, size_t) { self->close(); });
  }

  void close() {
    std::error_code ignored;
    timer_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  asio::ip::tcp::socket socket_;
  asio::steady_timer timer_;
  GameService& service_;
  std::array<uint8_t, 4> head_{};
  std::vector<uint8_t> body_;
  std::vector<uint8_t> out_;
};

}  // namespace

struct GameServer::Impl {
  explicit Impl(GameService& s) : service(s), acceptor(io) {}

  void accept() {
    acceptor.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
      if (ec) {
        if (ec != asio::error::operation_aborted) accept();
        return;
      }
      std::make_shared<Connection>(std::move(socket), service)->start();
      accept();
    });
  }

  GameService& service;
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor;
  std::vector<std::thread> threads;
  std::atomic<bool> running{false};
};

GameServer::GameServer(GameService& service) : impl_(std::make_unique<Impl>(service)) {}

GameServer::~GameServer() { stop(); }

bool GameServer::start() {
  const ServerConfig& config = impl_->service.config();
  std::error_code ec;
  asio::ip::address address = asio::ip::make_address(config.address, ec);
  if (ec) {
    Log::autoLog("GameServer: bad listen address %s", config.address.c_str());
    return false;
  }
  asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(config.port));
  impl_->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl_->acceptor.bind(endpoint, ec);
  if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    Log::autoLog("GameServer: cannot listen on %s:%d: %s", config.address.c_str(), config.port,
                 ec.message().c_str());
    return false;
  }
  impl_->running = true;
  impl_->accept();
  const int threads = config.threads < 1 ? 1 : config.threads;
  for (int i = 0; i < threads; ++i) impl_->threads.emplace_back([this] { impl_->io.run(); });
  Log::autoLog("GameServer: listening on %s:%d", config.address.c_str(), port());
  return true;
}

int GameServer::port() const {
  std::error_code ec;
  auto endpoint = impl_->acceptor.local_endpoint(ec);
  return ec ? -1 : endpoint.port();
}

void GameServer::stop() {
  if (!impl_->running.exchange(false)) return;
  asio::post(impl_->io, [this] {
    std::error_code ignored;
    impl_->acceptor.close(ignored);
  });
  impl_->io.stop();
  for (auto& t : impl_->threads) {
    if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
  }
  impl_->threads.clear();
}

void GameServer::wait() {
  for (auto& t : impl_->threads) {
    if (t.joinable()) t.join();
  }
}

}  // namespace vserver
