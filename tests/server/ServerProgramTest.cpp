// The velto-server program itself: started as a child process on an
// ephemeral loopback port, answers a real frame, stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "server/ServerFixture.h"
#include "support/FrameExchange.h"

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

  Json::Value reply = parseJson(
      testenv::exchange(port, R"({"action":"user.register","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);
  reply = parseJson(
      testenv::exchange(port, R"({"action":"user.login","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);

  ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::fclose(child.out);
}
