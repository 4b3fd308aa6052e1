#include "core/GameServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Net/NetSocket/Frame.h"
#include "engine/base/Console.h"
#include "server/ServerFixture.h"

namespace {

// Sends raw bytes on a new loopback connection and reads until the server
// closes. Returns the decoded reply text, or "" when no reply frame came.
std::string exchange(int port, const std::vector<uint8_t>& bytes, bool* closedWithoutReply = nullptr) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval tv{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return "";
  }
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  std::vector<uint8_t> in;
  uint8_t buf[4096];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) in.insert(in.end(), buf, buf + n);
  ::close(fd);
  if (closedWithoutReply) *closedWithoutReply = in.empty() && n == 0;
  if (in.size() < 8) return "";
  Frame::ReplyHeader header;
  if (Frame::parseReplyHeader(in.data(), Frame::kDefaultMaxBytes, &header) != Frame::Error::None) return "";
  std::string text;
  Frame::decodeReplyBlock(in.data() + 8, in.size() - 8, header.textLength, &text);
  return text;
}

std::vector<uint8_t> requestFrame(const std::string& action, Json::Value members = {}) {
  Json::Value request = members.isObject() ? members : Json::Value(Json::objectValue);
  request["action"] = action;
  request["id"] = 0;
  std::vector<uint8_t> frame;
  Frame::buildRequest(toJson(request), Frame::kDefaultRequestKey, Frame::kDefaultCheckMask, &frame);
  return frame;
}

class Server : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    ASSERT_TRUE(server.start());
    ASSERT_GT(server.port(), 0);
  }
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
  const auto good = requestFrame("user.register", credentials("mallory", "secret1"));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto flip = [&](size_t at) {
    auto f = good;
    f[at] ^= 0x01;
    return f;
  };
  std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF};
  std::vector<uint8_t> tiny = {0, 0, 0, 3, 1, 2, 3};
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
    clients.emplace_back([&, i] {
      const std::string name = "player" + std::to_string(i);
      Json::Value r =
          parseJson(exchange(server.port(), requestFrame("user.register", credentials(name, "secret1"))));
      Json::Value l =
          parseJson(exchange(server.port(), requestFrame("user.login", credentials(name, "secret1"))));
      if (r["status"].asInt() == 0 && l["status"].asInt() == 0 &&
          !l["result"]["sessionid"].asString().empty())
        ++ok;
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(ok.load(), kClients);
}
