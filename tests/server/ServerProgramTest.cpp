// The velto-server program itself: started as a child process on an
// ephemeral loopback port, answers a real frame, stops cleanly on SIGTERM.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Net/NetSocket/Frame.h"
#include "server/ServerFixture.h"

namespace {

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Child startServer(const std::string& dataDir) {
  int pipeFd[2];
  EXPECT_EQ(::pipe(pipeFd), 0);
  const std::string program = std::string(VELTO_BINARY_DIR) + "/server/velto-server";
  const std::string configDb = testenv::packageDir() + "/velto/common/velto";
  Child child;
  child.pid = ::fork();
  if (child.pid == 0) {
    ::dup2(pipeFd[1], STDOUT_FILENO);
    ::close(pipeFd[0]);
    ::close(pipeFd[1]);
    ::execl(program.c_str(), program.c_str(), "--port", "0", "--data-dir", dataDir.c_str(), "--config-db",
            configDb.c_str(), "--password-iterations", "1000", "--insecure-dev-key",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFd[1]);
  child.out = ::fdopen(pipeFd[0], "r");
  return child;
}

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
  Child child = startServer(testenv::makeTempSubdir("program"));
  ASSERT_GT(child.pid, 0);
  ASSERT_NE(child.out, nullptr);
  char line[256] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, child.out), nullptr);
  const std::string text = line;
  const size_t colon = text.rfind(':');
  ASSERT_NE(colon, std::string::npos) << text;
  const int port = std::stoi(text.substr(colon + 1));
  ASSERT_GT(port, 0) << text;

  Json::Value reply =
      parseJson(exchange(port, R"({"action":"user.register","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);
  reply = parseJson(exchange(port, R"({"action":"user.login","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);

  ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::fclose(child.out);
}
