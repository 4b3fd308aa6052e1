/*
 * Drives a real server over loopback sockets and checks how it handles well-formed frames, damaged
 * ones, parallel clients and its configured limits. The Server fixture starts on the plain test
 * configuration, while LimitedServer stays empty until a test passes its own limits to serve().
 * Tests judge the outcome from the reply, from whether the connection was closed, from the
 * captured log and from the server's counters. Those counters change on the server's side some
 * time after a client call returns, so tests poll them with within() before relying on them.
 */
#include "core/GameServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Net/NetSocket/Frame.h"
#include "engine/base/Console.h"
#include "server/ServerFixture.h"
#include "support/FrameExchange.h"

namespace {

using testenv::exchange;

// `members` defaults to JSON null, so anything that is not an object is replaced by an empty one
// before members are set. `action` and `id` are written last and override members of the same
// names.
std::vector<uint8_t> requestFrame(const std::string& action, Json::Value members = {}) {
  Json::Value request = members.isObject() ? members : Json::Value(Json::objectValue);
  request["action"] = action;
  request["id"] = 0;
  return testenv::requestFrame(toJson(request));
}

class Server : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    ASSERT_TRUE(server.start());
    ASSERT_GT(server.port(), 0);
  }
  // Declaration order matters: `server` refers to `service`, so it must be built after it and
  // destroyed before it, and `log` outlives both.
  engine::LogCapture log;
  vserver::GameService service{testServerConfig()};
  vserver::GameServer server{service};
};

}  // namespace

TEST_F(Server, AnswersOneRequestFramePerConnection) {
  Json::Value reply =
      parseJson(exchange(server.port(), requestFrame("user.register", credentials("alice", "secret1"))));
  EXPECT_EQ(reply["action"].asString(), "user.register");
  EXPECT_EQ(reply["status"].asInt(), 0);
  reply = parseJson(exchange(server.port(), requestFrame("user.login", credentials("alice", "secret1"))));
  EXPECT_EQ(reply["status"].asInt(), 0);
  EXPECT_EQ(reply["result"]["sessionid"].asString().size(), 32u);
}

TEST_F(Server, BadFramesCloseTheConnectionWithoutTouchingState) {
  // A frame that would register mallory if it arrived intact. The login at the end relies on that:
  // it can fail only because no damaged copy was carried out.
  const auto good = requestFrame("user.register", credentials("mallory", "secret1"));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Inverts the lowest bit of one byte in a copy. The length takes bytes 0 to 3 and the key bytes
  // 4 to 7, so index 5 damages the key and index 9 the check word behind it.
  auto flip = [&](size_t at) {
    auto f = good;
    f[at] ^= 0x01;
    return f;
  };
  std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF};
  // The length word says 3 and three bytes follow, so this frame is complete and is refused for
  // its size, not for missing bytes.
  std::vector<uint8_t> tiny = {0, 0, 0, 3, 1, 2, 3};
  // The length word still announces the full size, so the last four bytes stay outstanding.
  auto cut = good;
  cut.resize(good.size() - 4);
  const Case cases[] = {
      {"check word changed", flip(9)},
      {"payload bit flipped", flip(good.size() - 2)},
      {"wrong key", flip(5)},
      {"length beyond the bound", huge},
      {"length below the header", tiny},
  };
  for (const auto& c : cases) {
    // Without this, a line logged for an earlier case would satisfy the check for this one.
    log.clear();
    bool closed = false;
    EXPECT_EQ(exchange(server.port(), c.bytes, &closed), "") << c.what;
    EXPECT_TRUE(closed) << c.what;
    EXPECT_TRUE(log.contains("request frame refused")) << c.what;
  }
  // Cut short: the server waits for the rest, then gives up on its time-out.
  bool closed = false;
  EXPECT_EQ(exchange(server.port(), cut, &closed), "");
  EXPECT_TRUE(closed);
  // None of them registered the account.
  EXPECT_EQ(parseJson(exchange(server.port(),
                               requestFrame("user.login", credentials("mallory", "secret1"))))["status"]
                .asInt(),
            4);
}

TEST_F(Server, ServesManyClientsAtOnce) {
  constexpr int kClients = 8;
  std::atomic<int> ok{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    // `i` is captured by value because the loop changes it while the threads run.
    clients.emplace_back([&, i] {
      const std::string name = "player" + std::to_string(i);
      Json::Value r =
          parseJson(exchange(server.port(), requestFrame("user.register", credentials(name, "secret1"))));
      Json::Value l =
          parseJson(exchange(server.port(), requestFrame("user.login", credentials(name, "secret1"))));
      // A JsonCpp null reads as 0 through asInt(), so a status of 0 alone would not prove that a
      // reply came. The session id does.
      if (r["status"].asInt() == 0 && l["status"].asInt() == 0 &&
          !l["result"]["sessionid"].asString().empty())
        ++ok;
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(ok.load(), kClients);
}

namespace {

// Polls `done` every 10 ms for at most `seconds` of wall clock.
template <typename Pred>
bool within(double seconds, Pred done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock, so one that already holds succeeds even with zero
  // seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Whether the server has closed `fd` (recv sees the end) within `seconds`.
bool closedByServer(int fd, int seconds) {
  timeval tv{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  uint8_t byte;
  // recv() returns 0 only at the end of the stream. A time-out or error gives -1 and a received
  // byte gives 1, and both count as not closed.
  return ::recv(fd, &byte, 1, 0) == 0;
}

class LimitedServer : public ::testing::Test {
 protected:
  // `tune` edits the configuration before the service is built from it. `server` is null until
  // this has run, so a test calls it first.
  void serve(const std::function<void(vserver::ServerConfig&)>& tune) {
    vserver::ServerConfig config = testServerConfig();
    tune(config);
    service = std::make_unique<vserver::GameService>(config);
    ASSERT_TRUE(service->start());
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
  }
  engine::LogCapture log;
  std::unique_ptr<vserver::GameService> service;
  std::unique_ptr<vserver::GameServer> server;
};

}  // namespace

TEST_F(LimitedServer, ALengthWordAloneHoldsNothingAndTheBudgetBoundsWhatArrives) {
  serve([](vserver::ServerConfig& c) {
    // Room for one 200 KiB part sent below but not for two: 200 + 200 = 400 KiB against 256.
    c.maxBufferedBytes = 256 * 1024;
    c.ioTimeoutSeconds = 5;
  });
  // Sixty-four peers announce 16 MiB each and send nothing more.
  std::vector<int> idle;
  for (int i = 0; i < 64; ++i) {
    const int fd = testenv::connectLoopback(server->port());
    ASSERT_GE(fd, 0);
    // Big-endian 0x00FFFFF0 is 16777200 bytes. Reserving that much for 64 peers would take about 1
    // GiB.
    const uint8_t length[4] = {0x00, 0xFF, 0xFF, 0xF0};
    ::send(fd, length, sizeof length, MSG_NOSIGNAL);
    idle.push_back(fd);
  }
  ASSERT_TRUE(within(5, [&] { return server->openConnections() == 64; }));
  EXPECT_EQ(server->bufferedBytes(), 0u) << "nothing is held for bytes that never came";

  // Peers that do send body bytes are held only within the budget.
  std::vector<uint8_t> part(4 + 200 * 1024, 0x5A);
  Frame::putBigEndian(part.data(), 0x00FFFFF0u);
  // The configured key goes behind the length, so the part is not refused for its key. With 200
  // KiB sent out of 16777200 bytes, the frame stays incomplete and its bytes stay held.
  Frame::putBigEndian(part.data() + 4, Frame::kDefaultRequestKey);
  const int first = testenv::connectLoopback(server->port());
  const int second = testenv::connectLoopback(server->port());
  ::send(first, part.data(), part.size(), MSG_NOSIGNAL);
  // The first part must be counted before the second is sent, or either peer could be the one that
  // is closed.
  ASSERT_TRUE(within(5, [&] { return server->bufferedBytes() >= 200 * 1024; }));
  ::send(second, part.data(), part.size(), MSG_NOSIGNAL);
  EXPECT_TRUE(closedByServer(second, 5)) << "the second peer would take the budget past its bound";
  EXPECT_LE(server->bufferedBytes(), 256u * 1024u);
  EXPECT_TRUE(log.contains("request bytes held across connections"));
  ::close(first);
  ::close(second);
  for (int fd : idle) ::close(fd);
  ASSERT_TRUE(within(5, [&] { return server->openConnections() == 0; }));
  EXPECT_EQ(server->bufferedBytes(), 0u);
  // and the server still serves
  EXPECT_EQ(parseJson(exchange(server->port(),
                               requestFrame("user.register", credentials("after", "secret1"))))["status"]
                .asInt(),
            0);
}

TEST_F(LimitedServer, ConnectionsBeyondTheCapAreClosedAtOnce) {
  serve([](vserver::ServerConfig& c) {
    c.maxConnections = 4;
    // Longer than the 5 seconds closedByServer() waits below, so the close seen there comes from
    // the cap and not from the idle time-out.
    c.ioTimeoutSeconds = 10;
  });
  std::vector<int> idle;
  for (int i = 0; i < 4; ++i) idle.push_back(testenv::connectLoopback(server->port()));
  // connect() can succeed before the server has accepted, so the fifth connection waits until four
  // are counted.
  ASSERT_TRUE(within(5, [&] { return server->openConnections() == 4; }));
  const int extra = testenv::connectLoopback(server->port());
  ASSERT_GE(extra, 0);
  EXPECT_TRUE(closedByServer(extra, 5));
  EXPECT_TRUE(log.contains("the most allowed; new ones are closed"));
  ::close(extra);
  for (int fd : idle) ::close(fd);
  // The slots must be free again, or the registration below would itself be over the cap.
  ASSERT_TRUE(within(5, [&] { return server->openConnections() == 0; }));
  EXPECT_EQ(parseJson(exchange(server->port(),
                               requestFrame("user.register", credentials("later", "secret1"))))["status"]
                .asInt(),
            0);
}

TEST_F(Server, AFrameScrambledWithAnotherKeyIsClosedUnanswered) {
  // The frame is built normally apart from its key, unlike the flipped bit in the test above, so
  // the refusal is about the key itself.
  Json::Value request = credentials("eve", "secret1");
  request["action"] = "user.register";
  bool closed = false;
  EXPECT_EQ(exchange(server.port(), testenv::requestFrame(toJson(request), 0x11223344u), &closed), "");
  EXPECT_TRUE(closed);
  EXPECT_TRUE(log.contains("scrambler key 11223344 is not the configured one"));
  EXPECT_EQ(
      parseJson(exchange(server.port(), requestFrame("user.login", credentials("eve", "secret1"))))["status"]
          .asInt(),
      4);
}

TEST_F(Server, AnUnknownActionsNameIsEchoedCutShort) {
  // The frame is accepted, so the refusal comes as a reply rather than a closed connection. Echoed
  // whole, the name would add 100000 bytes to it.
  const std::string name(100000, 'x');
  Json::Value reply = parseJson(exchange(server.port(), requestFrame(name)));
  EXPECT_EQ(reply["status"].asInt(), 1);
  EXPECT_EQ(reply["action"].asString(), name.substr(0, vserver::GameService::kMaxEchoedActionBytes));
}

TEST_F(LimitedServer, LoginsBeyondTheirQueueAreRefusedWhilePlayGoesOn) {
  serve([](vserver::ServerConfig& c) {
    // One login runs and one waits. Of eight arriving together up to six are turned away, but
    // timing may let more through, so the test asks for at least one.
    c.loginThreads = 1;
    c.loginQueue = 1;
    c.passwordIterations = 400000;  // each login takes a while
  });
  ASSERT_EQ(call(*service, "user.register", credentials("player", "secret1"))["status"].asInt(), 0);
  // The session is taken before the flood and directly from the service, so the login queue cannot
  // refuse it.
  const std::string session =
      call(*service, "user.login", credentials("player", "secret1"))["result"]["sessionid"].asString();
  std::atomic<int> busy{0}, answered{0};
  std::vector<std::thread> flood;
  for (int i = 0; i < 8; ++i) {
    flood.emplace_back([&] {
      Json::Value r =
          parseJson(exchange(server->port(), requestFrame("user.login", credentials("player", "wrong!!"))));
      if (r["message"].asString() == "server busy; try again") ++busy;
      if (r.isObject()) ++answered;
    });
  }
  Json::Value play(Json::objectValue);
  play["sessionid"] = session;
  // Sent before the flood is joined, so it competes with the logins.
  Json::Value time = parseJson(exchange(server->port(), requestFrame("server.get_datetime", play)));
  for (std::thread& t : flood) t.join();
  EXPECT_EQ(time["status"].asInt(), 0) << "play is served beside the logins";
  EXPECT_EQ(answered.load(), 8) << "every login is answered, none is left hanging";
  EXPECT_GE(busy.load(), 1);
  EXPECT_TRUE(log.contains("the login queue is full"));
}
