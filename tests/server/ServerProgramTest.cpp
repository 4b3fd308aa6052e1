// The velto-server program itself: started as a child process on an
// ephemeral loopback port, answers a real frame, stops cleanly on SIGTERM.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Net/NetSocket/Frame.h"
#include "server/ServerFixture.h"
#include "support/ChildProcess.h"

namespace {

std::string exchange(int port, const std::string& text) {
  std::vector<uint8_t> frame;
  Frame::buildRequest(text, Frame::kDefaultRequestKey, Frame::kDefaultCheckMask, &frame);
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
  ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
  std::vector<uint8_t> in;
  uint8_t buf[4096];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) in.insert(in.end(), buf, buf + n);
  ::close(fd);
  Frame::ReplyHeader header;
  std::string reply;
  if (in.size() >= 8 &&
      Frame::parseReplyHeader(in.data(), Frame::kDefaultMaxBytes, &header) == Frame::Error::None) {
    Frame::decodeReplyBlock(in.data() + 8, in.size() - 8, header.textLength, &reply);
  }
  return reply;
}

}  // namespace

TEST(ServerProgram, ServesOnAnEphemeralPortAndStopsOnSigterm) {
  testenv::ChildProcess server;
  ASSERT_TRUE(server.start(testenv::builtProgram("server/velto-server"),
                           {"--port", "0", "--data-dir", testenv::makeTempSubdir("program"), "--config-db",
                            testenv::packageDir() + "/velto/common/velto", "--password-iterations", "1000"}));
  std::string line;
  ASSERT_TRUE(server.readLine(&line));
  const int port = testenv::listeningPort(line);
  ASSERT_GT(port, 0) << line;

  Json::Value reply =
      parseJson(exchange(port, R"({"action":"user.register","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);
  reply = parseJson(exchange(port, R"({"action":"user.login","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);

  EXPECT_EQ(server.stop(), 0);
}
