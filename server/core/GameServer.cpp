// Sections: limits shared by the connections, one connection, the
// listener (accepting, out of descriptors), start and stop.
#include "core/GameServer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "App/Log.h"
#include "Net/NetSocket/Frame.h"
#include "common/Passwords.h"
#include "core/WorkerPool.h"

namespace vserver {

namespace {

uint32_t randomKey() {
  // Four bytes make eight hex digits, which just fill 32 bits. An empty result falls back to a
  // fixed key, so a reply can still be framed.
  const std::string hex = randomHex(4);
  return hex.empty() ? 0x5EED1234u : static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
}

// What every connection of one server counts against.
struct Limits {
  size_t maxBuffered = 0;
  int maxConnections = 0;
  std::atomic<size_t> buffered{0};
  std::atomic<int> connections{0};
  std::atomic<int64_t> lastNotice{0};  // steady seconds of the last rate-limited log line

  // Reserves budget without a lock. A failed exchange reloads `current`, so the limit is tested
  // again against the new total and two threads cannot both take the last free bytes. With 100
  // allowed and 90 held, a charge of 20 is refused and changes nothing.
  bool charge(size_t bytes) {
    size_t current = buffered.load();
    do {
      if (current + bytes > maxBuffered) return false;
    } while (!buffered.compare_exchange_weak(current, current + bytes));
    return true;
  }
  void release(size_t bytes) { buffered.fetch_sub(bytes); }
  // At most one line a second for what a flood repeats.
  bool mayLog() {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    int64_t last = lastNotice.load();
    // When several threads arrive in the same new second, the exchange succeeds for one of them
    // and the others stay silent.
    return now != last && lastNotice.compare_exchange_strong(last, now);
  }
};

// ---------------------------------------------------------------------------
// One exchange. Keeps itself alive through the handlers' shared pointers;
// every handler runs on the connection's strand.
// ---------------------------------------------------------------------------

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, GameService& service, WorkerPool& logins,
             std::shared_ptr<Limits> limits)
      : socket_(std::move(socket)),
        timer_(socket_.get_executor()),
        service_(service),
        logins_(logins),
        limits_(std::move(limits)) {
    // Counted for the lifetime of the object, so a closed connection still held by a handler or a
    // queued login counts until it is destroyed. The destructor also returns whatever budget is
    // left in charged_, whichever way the exchange ended.
    limits_->connections.fetch_add(1);
  }
  ~Connection() {
    limits_->release(charged_);
    limits_->connections.fetch_sub(1);
  }

  void start() {
    // Armed once and not renewed by later reads, so the time limit covers the whole exchange:
    // reading, waiting for a login and writing the reply. This cannot move into the constructor,
    // as shared_from_this needs an owning shared pointer first.
    armTimer();
    auto self = shared_from_this();
    asio::async_read(socket_, asio::buffer(head_), [self](std::error_code ec, size_t) { self->onHead(ec); });
  }

 private:
  // A request is read in pieces of at most this size, so what is held
  // follows what actually arrived, never what a length word announces.
  static constexpr size_t kChunkBytes = 16 * 1024;

  const Frame::Keys& keys() const { return service_.config().frame; }

  void armTimer() {
    timer_.expires_after(std::chrono::seconds(service_.config().ioTimeoutSeconds));
    auto self = shared_from_this();
    timer_.async_wait([self](std::error_code ec) {
      // close() cancels the timer, which arrives here as an error and needs no action.
      if (!ec) {
        Log::autoLog("GameServer: connection idle too long; closed");
        self->close();
      }
    });
  }

  void onHead(std::error_code ec) {
    if (ec) return close();
    length_ = Frame::getBigEndian(head_.data());
    // The announced length is judged before any of the body is read; hold() and readMore() rely on
    // it afterwards as their upper bound.
    Frame::Error e = Frame::checkRequestLength(length_, keys().maxBytes);
    if (e != Frame::Error::None) {
      Log::autoLog("GameServer: request frame refused (%s, length %u)", Frame::errorName(e), length_);
      return close();
    }
    readMore();
  }

  void readMore() {
    // Capped at what the frame still lacks, so bytes beyond it are never read: with length 40000
    // and 32768 held, 7232 are asked for.
    const size_t want = std::min(kChunkBytes, static_cast<size_t>(length_) - body_.size());
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(chunk_.data(), want),
                            [self](std::error_code ec, size_t n) { self->onChunk(ec, n); });
  }

  // Holds `bytes` more of the request, within the shared budget.
  bool hold(size_t bytes) {
    const size_t needed = body_.size() + bytes;
    if (needed <= body_.capacity()) return true;
    // Capacity is what gets charged, since that is the memory really held. It doubles up to the
    // frame's length: for 40000 bytes arriving in full chunks it grows to 16384, 32768 and 40000,
    // charging 16384, 16384 and 7232.
    const size_t grown = std::min<size_t>(std::max(needed, body_.capacity() * 2), length_);
    if (!limits_->charge(grown - body_.capacity())) {
      if (limits_->mayLog()) {
        Log::autoLog(
            "GameServer: %zu request bytes held across connections, the most allowed; connection closed",
            limits_->buffered.load());
      }
      return false;
    }
    // Raised only after the charge succeeded, so the amount released later matches the amount
    // taken.
    charged_ += grown - body_.capacity();
    body_.reserve(grown);
    return true;
  }

  void onChunk(std::error_code ec, size_t n) {
    if (ec) return close();
    if (!hold(n)) return close();
    body_.insert(body_.end(), chunk_.begin(), chunk_.begin() + static_cast<std::ptrdiff_t>(n));
    // The first four bytes may arrive over several reads, so this waits until they are all there,
    // then checks once. A wrong key ends the connection before the rest of the body is read.
    if (!keyChecked_ && body_.size() >= 4) {
      // The client's key is a setting both sides share; a frame scrambled
      // with any other is not from our client.
      keyChecked_ = true;
      const uint32_t key = Frame::getBigEndian(body_.data());
      if (key != keys().requestKey) {
        Log::autoLog("GameServer: request frame refused (scrambler key %08x is not the configured one)", key);
        return close();
      }
    }
    if (body_.size() < length_) return readMore();
    onBody();
  }

  void onBody() {
    std::string text;
    Frame::Error e =
        Frame::decodeRequestBody(body_.data(), body_.size(), keys().checkMask, keys().maxBytes, &text);
    // The raw bytes are given back before the decoded text is charged, so one request does not
    // count twice. Zeroing charged_ keeps the destructor from releasing them again, and the swap
    // frees the capacity, which clear() would keep.
    limits_->release(charged_);
    charged_ = 0;
    std::vector<uint8_t>().swap(body_);
    if (e != Frame::Error::None) {
      Log::autoLog("GameServer: request frame refused (%s)", Frame::errorName(e));
      return close();
    }
    if (!limits_->charge(text.size())) {
      if (limits_->mayLog())
        Log::autoLog("GameServer: request text beyond the buffer budget; connection closed");
      return close();
    }
    charged_ = text.size();
    // Logins go to the worker pool; other requests are handled right here and occupy this io
    // thread until the answer is ready.
    if (service_.laneOf(text) == GameService::Lane::Login) return queueLogin(std::move(text));
    reply(service_.handle(text));
  }

  // Logins wait in their own bounded queue; a full queue is answered at
  // once rather than held.
  void queueLogin(std::string text) {
    auto self = shared_from_this();
    // Captures a copy of the text, because busyReply below still needs it when the pool turns the
    // job away.
    auto job = [self, text] {
      std::string answer = self->service_.handle(text);
      // The job runs on a pool thread, so the reply is posted back to the connection's strand,
      // where the socket and timer are used.
      asio::post(self->socket_.get_executor(), [self, answer = std::move(answer)] { self->reply(answer); });
    };
    if (logins_.trySubmit(std::move(job))) return;
    if (limits_->mayLog()) Log::autoLog("GameServer: the login queue is full; logins refused for now");
    reply(GameService::busyReply(text));
  }

  void reply(const std::string& text) {
    // The timer may have closed the socket while a login was waiting or running.
    if (!socket_.is_open()) return;
    if (!Frame::buildReply(text, randomKey(), keys().checkMask, &out_)) {
      Log::autoLog("GameServer: cannot build the reply frame");
      return close();
    }
    auto self = shared_from_this();
    // Written from the member out_, which has to outlive this call. Success or failure, the
    // connection closes afterwards: it carries one request and one reply.
    asio::async_write(socket_, asio::buffer(out_), [self](std::error_code, size_t) { self->close(); });
  }

  void close() {
    std::error_code ignored;
    // Cancelling also lets go of the shared pointer held by the timer's handler; otherwise a
    // finished connection would live on until the timeout.
    timer_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  asio::ip::tcp::socket socket_;
  asio::steady_timer timer_;
  GameService& service_;
  WorkerPool& logins_;
  std::shared_ptr<Limits> limits_;
  std::array<uint8_t, 4> head_{};
  uint32_t length_ = 0;
  std::array<uint8_t, kChunkBytes> chunk_{};
  std::vector<uint8_t> body_;
  size_t charged_ = 0;  // bytes of the budget this connection holds
  bool keyChecked_ = false;
  std::vector<uint8_t> out_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The listener
// ---------------------------------------------------------------------------

struct GameServer::Impl {
  explicit Impl(GameService& s)
      : service(s),
        acceptor(io),
        backoffTimer(io),
        logins(s.config().loginThreads, static_cast<size_t>(std::max(1, s.config().loginQueue))),
        limits(std::make_shared<Limits>()) {
    limits->maxBuffered = s.config().maxBufferedBytes;
    limits->maxConnections = s.config().maxConnections;
  }
  ~Impl() {
    if (reserveFd >= 0) ::close(reserveFd);
  }

  void accept() {
    // Each accepted socket gets its own strand, so handlers of one connection do not overlap while
    // different connections run in parallel.
    acceptor.async_accept(asio::make_strand(io), [this](std::error_code ec, asio::ip::tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !running) return;
      if (ec == asio::error::no_descriptors || ec == std::errc::too_many_files_open_in_system) {
        return outOfDescriptors();
      }
      if (ec) {
        Log::autoLog("GameServer: accept failed: %s", ec.message().c_str());
        return accept();
      }
      // A successful accept ends a shortage, so the next one is logged again and starts from the
      // shortest pause.
      backoff = std::chrono::milliseconds(0);
      // One accept is outstanding at a time, and the Connection constructor raises the count
      // before the next begins, so the limit is not overshot.
      if (limits->connections.load() >= limits->maxConnections) {
        if (limits->mayLog()) {
          Log::autoLog("GameServer: %d connections open, the most allowed; new ones are closed",
                       limits->maxConnections);
        }
        std::error_code ignored;
        socket.close(ignored);
        return accept();
      }
      std::make_shared<Connection>(std::move(socket), service, logins, limits)->start();
      accept();
    });
  }

  // Out of descriptors the listen queue stays readable: accepting again at
  // once would spin. The descriptor kept in reserve lets one waiting peer
  // be accepted and closed (it sees the refusal instead of hanging), then
  // accepting pauses, longer each time, until descriptors come back.
  void outOfDescriptors() {
    // A pause of zero marks the first failure of a shortage; later rounds stay quiet.
    if (backoff.count() == 0) Log::autoLog("GameServer: out of file descriptors; shedding new connections");
    if (reserveFd >= 0) {
      ::close(reserveFd);
      reserveFd = -1;
    }
    const int shed = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
    if (shed >= 0) ::close(shed);
    reserveFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // The pauses run 50, 100, 200, 400, 800 and then 1000 ms, where they stay.
    backoff = std::min(std::chrono::milliseconds(1000), std::max(std::chrono::milliseconds(50), backoff * 2));
    backoffTimer.expires_after(backoff);
    backoffTimer.async_wait([this](std::error_code ec) {
      if (!ec && running) accept();
    });
  }

  GameService& service;
  // Declared before the acceptor, the timer and the login pool, so it is destroyed after them;
  // login jobs post their answers through executors that belong to it.
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer backoffTimer;
  std::chrono::milliseconds backoff{0};
  int reserveFd = -1;
  WorkerPool logins;
  // Shared because connections kept alive by pending handlers may be destroyed together with io,
  // after this member is gone, and their destructors still count down here.
  std::shared_ptr<Limits> limits;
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
  // Checked before the cast to unsigned short, where 65536 would wrap to 0 and ask for any free
  // port.
  if (config.port < 0 || config.port > 65535) {
    Log::autoLog("GameServer: port %d is outside 0 to 65535", config.port);
    return false;
  }
  asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(config.port));
  impl_->acceptor.open(endpoint.protocol(), ec);
  // Each step runs only if the ones before it succeeded, so `ec` still holds the first error when
  // it is logged.
  if (!ec) impl_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl_->acceptor.bind(endpoint, ec);
  if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    Log::autoLog("GameServer: cannot listen on %s:%d: %s", config.address.c_str(), config.port,
                 ec.message().c_str());
    return false;
  }
  impl_->reserveFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Set before accepting, because the accept handler gives up when it finds this false.
  impl_->running = true;
  // Queued before the threads start: io.run() returns at once when there is no work, which would
  // end them immediately.
  impl_->accept();
  const int threads = config.threads < 1 ? 1 : config.threads;
  for (int i = 0; i < threads; ++i) impl_->threads.emplace_back([this] { impl_->io.run(); });
  Log::autoLog("GameServer: listening on %s:%d", config.address.c_str(), port());
  return true;
}

int GameServer::port() const {
  std::error_code ec;
  // Asked of the acceptor rather than the configuration, so a configured port of 0 gives the one
  // the system chose; -1 when the acceptor is not open.
  auto endpoint = impl_->acceptor.local_endpoint(ec);
  return ec ? -1 : endpoint.port();
}

void GameServer::stop() {
  // The exchange lets one caller through; a second stop(), or one on a server that never started,
  // returns here.
  if (!impl_->running.exchange(false)) return;
  asio::post(impl_->io, [this] {
    std::error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->backoffTimer.cancel();
  });
  impl_->io.stop();
  for (auto& t : impl_->threads) {
    if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
  }
  impl_->threads.clear();
}

void GameServer::wait() {
  // Blocks until the io threads end, and returns at once when none were started.
  for (auto& t : impl_->threads) {
    if (t.joinable()) t.join();
  }
}

size_t GameServer::bufferedBytes() const { return impl_->limits->buffered.load(); }

// Counts connection objects, so one that is closed but still held by a login job is included.
int GameServer::openConnections() const { return impl_->limits->connections.load(); }

}  // namespace vserver
