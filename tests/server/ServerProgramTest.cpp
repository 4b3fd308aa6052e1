// The velto-server program itself: started as a child process on an
// ephemeral loopback port, answers a real frame, stops cleanly on SIGTERM.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "server/ServerFixture.h"
#include "support/ChildProcess.h"
#include "support/FrameExchange.h"

namespace {

// velto-server on an ephemeral port with the development key; its port.
int startServer(testenv::ChildProcess* server, const std::string& dataDir) {
  std::string line;
  if (!server->start(
          testenv::builtProgram("server/velto-server"),
          {"--port", "0", "--data-dir", dataDir, "--config-db", testenv::packageDir() + "/velto/common/velto",
           "--password-iterations", "1000", "--insecure-dev-key"}) ||
      !server->readLine(&line)) {
    return 0;
  }
  return testenv::listeningPort(line);
}

}  // namespace

TEST(ServerProgram, ServesOnAnEphemeralPortAndStopsOnSigterm) {
  testenv::ChildProcess server;
  const int port = startServer(&server, testenv::makeTempSubdir("program"));
  ASSERT_GT(port, 0);

  Json::Value reply = parseJson(
      testenv::exchange(port, R"({"action":"user.register","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);
  reply = parseJson(
      testenv::exchange(port, R"({"action":"user.login","username":"prog1","password":"secret1"})"));
  EXPECT_EQ(reply["status"].asInt(), 0);

  EXPECT_EQ(server.stop(), 0);
}

namespace {

using ProgramRun = testenv::ProgramResult;

// Runs velto-server with `args` to its end (killed after 30 s), as the
// unprivileged user "nobody" when `unprivileged` and the test runs as root.
ProgramRun runProgram(const std::vector<std::string>& args, bool unprivileged = false) {
  testenv::ProgramOptions options;
  options.timeoutSeconds = 30;
  options.asNobody = unprivileged;
  return testenv::runProgram(testenv::builtProgram("server/velto-server"), args, options);
}

std::string configDb() { return testenv::packageDir() + "/velto/common/velto"; }

}  // namespace

TEST(ServerProgram, RefusesNumbersOutOfRangeAndReportsUnknownOptionsAsThemselves) {
  const std::string dir = testenv::makeTempSubdir("options");
  struct Case {
    std::vector<std::string> args;
    const char* reported;
  };
  const Case cases[] = {
      {{"--data-dir", dir, "--config-db", configDb(), "--port", "70000"}, "--port"},
      {{"--data-dir", dir, "--config-db", configDb(), "--port", "-1"}, "--port"},
      {{"--data-dir", dir, "--config-db", configDb(), "--threads", "0"}, "--threads"},
      {{"--data-dir", dir, "--config-db", configDb(), "--password-iterations", "0"}, "--password-iterations"},
      {{"--data-dir", dir, "--config-db", configDb(), "--io-timeout", "0"}, "--io-timeout"},
      {{"--bogus"}, "--bogus"},
      {{"--config-db", configDb()}, "--data-dir is required"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runProgram(c.args);
    EXPECT_NE(run.exitCode, 0) << c.reported;
    EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    if (std::string(c.reported) == "--bogus")
      EXPECT_EQ(run.output.find("is required"), std::string::npos) << run.output;
  }
}

TEST(ServerProgram, RefusesToStartOnADatabaseItCannotWrite) {
  // Served once, then the database and its directory are made read-only
  // for the user the server runs as ("nobody" when the test runs as root,
  // who could write anyway).
  const std::string dir = testenv::makeTempSubdir("readonly");
  {
    vserver::GameService service(testServerConfig(dir));
    ASSERT_TRUE(service.start());
  }
  for (const std::string& path : {testenv::tempDir(), dir}) ::chmod(path.c_str(), 0755);
  for (const char* file : {"/velto-server.db", "/velto-server.db-wal", "/velto-server.db-shm"}) {
    ::chmod((dir + file).c_str(), 0444);
  }
  ::chmod(dir.c_str(), 0555);
  const ProgramRun run =
      runProgram({"--port", "0", "--data-dir", dir, "--config-db", configDb(), "--insecure-dev-key"},
                 /*unprivileged=*/true);
  ::chmod(dir.c_str(), 0700);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("cannot be written"), std::string::npos) << "output: " << run.output;
  EXPECT_EQ(run.output.find("listening"), std::string::npos) << run.output;
}

namespace {

// CPU time (user + system, clock ticks) the process has used.
long cpuTicks(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return -1;
  char buf[2048] = {0};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  const std::string stat(buf, n);
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::vector<std::string> fields;
  size_t at = close + 2;
  while (at < stat.size()) {
    size_t space = stat.find(' ', at);
    fields.push_back(stat.substr(at, space == std::string::npos ? std::string::npos : space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  // fields[0] is the state (field 3): utime and stime are fields 14 and 15
  return fields.size() > 12 ? std::atol(fields[11].c_str()) + std::atol(fields[12].c_str()) : -1;
}

int openDescriptors(pid_t pid) {
  int n = 0;
  if (DIR* d = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str())) {
    while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
    ::closedir(d);
  }
  return n;
}

}  // namespace

TEST(ServerProgram, OutOfDescriptorsItShedsNewConnectionsWithoutSpinningAndRecovers) {
  testenv::ChildProcess server;
  const int port = startServer(&server, testenv::makeTempSubdir("descriptors"));
  ASSERT_GT(port, 0);
  // Serve once, so that the worker's database connection is open, then
  // leave the server room for only a few more descriptors.
  ASSERT_EQ(parseJson(testenv::exchange(
                port, R"({"action":"user.register","username":"fd01","password":"secret1"})"))["status"]
                .asInt(),
            0);
  rlimit limit{static_cast<rlim_t>(openDescriptors(server.pid()) + 4), static_cast<rlim_t>(4096)};
  ASSERT_EQ(::prlimit(server.pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
  std::vector<int> idle;
  for (int i = 0; i < 12; ++i) {
    const int fd = testenv::connectLoopback(port);
    if (fd >= 0) idle.push_back(fd);
  }
  // Those past the limit are accepted and closed through the reserve.
  int shed = 0;
  for (int fd : idle) {
    timeval tv{0, 300000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    uint8_t byte;
    shed += ::recv(fd, &byte, 1, 0) == 0;
  }
  EXPECT_GT(shed, 0);
  const long before = cpuTicks(server.pid());
  ::usleep(1000000);
  const long used = cpuTicks(server.pid()) - before;
  EXPECT_LT(used, 30) << "ticks of CPU in one second while out of descriptors: the accept loop must not spin";
  for (int fd : idle) ::close(fd);
  limit.rlim_cur = 4096;
  ASSERT_EQ(::prlimit(server.pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
  // Accepting resumes within the back-off.
  Json::Value reply;
  for (int attempt = 0; attempt < 50 && reply["status"].asInt() != 0; ++attempt) {
    reply = parseJson(
        testenv::exchange(port, R"({"action":"user.login","username":"fd01","password":"secret1"})"));
    if (reply["status"].asInt() != 0) ::usleep(100000);
  }
  EXPECT_EQ(reply["status"].asInt(), 0);
  EXPECT_EQ(server.stop(), 0);
}
