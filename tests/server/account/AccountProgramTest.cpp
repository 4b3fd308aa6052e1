// The velto-account program: its key rules, its options, a clean stop.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "server/ServerFixture.h"
#include "support/ChildProcess.h"

namespace {

// Runs the built account server as a child process and judges it from outside, by its exit code,
// its error output, the first line it prints and an HTTP reply. Each run starts from the same base
// options, with port 0 so that the system picks a free one, and a test appends what it needs
// through `with`. The first test walks through starts that must be refused; the second follows one
// accepted start through to its stop.
std::vector<std::string> baseArgs() {
  return {"--port", "0", "--data-dir", testenv::makeTempSubdir("account-program"), "--password-iterations",
          "1000"};
}

std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

}  // namespace

TEST(AccountProgram, RefusesToStartWithoutAKeyOrWithTheDevelopmentKeyUnasked) {
  const std::string dir = testenv::makeTempSubdir("account-refusals");
  // The entry has a port but no address, so the refusal has to name the missing member.
  testenv::writeFile(dir + "bad.json", R"([{"server_port":1}])");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {baseArgs(), "no channel key is set"},
      {with(baseArgs(), {"--channel-key", "velto-desktop-channel-key"}),
       "the channel key is the public default"},
      {with(baseArgs(), {"--channel-key", "k-123456", "--servers", dir + "bad.json"}), "server_address"},
      {with(baseArgs(), {"--channel-key", "k-123456", "--failure", "sometimes"}), "unknown --failure"},
      {with(baseArgs(), {"--channel-key", "k-123456", "--port", "70000"}), "--port"},
      {with(baseArgs(), {"--channel-key", "k-123456", "--threads", "0"}), "--threads"},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const std::string errors = dir + "stderr-" + std::to_string(i);
    testenv::ChildProcess program;
    ASSERT_TRUE(program.start(testenv::builtProgram("server/account/velto-account"), cases[i].args, errors));
    const int code = program.wait(10000);
    EXPECT_NE(code, 0) << cases[i].says;
    EXPECT_NE(code, -1) << cases[i].says << ": still running";
    // A non-zero exit alone could come from an unrelated failure, so the message must also show
    // which rule refused the start.
    EXPECT_NE(testenv::readFile(errors).find(cases[i].says), std::string::npos) << testenv::readFile(errors);
  }
}

TEST(AccountProgram, TheDevelopmentKeyOptionServesTheDefaultServerAndStopsOnSigterm) {
  const std::string errors = testenv::makeTempSubdir("account-dev") + "stderr";
  testenv::ChildProcess program;
  ASSERT_TRUE(program.start(testenv::builtProgram("server/account/velto-account"),
                            with(baseArgs(), {"--insecure-dev-key"}), errors));
  std::string line;
  // With port 0 asked for, the real port is known only from this line, so it has to be read before
  // the client can connect.
  ASSERT_TRUE(program.readLine(&line));
  const int port = testenv::listeningPort(line);
  ASSERT_GT(port, 0) << line;

  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(10, 0);
  auto r = client.Get("/server/info");
  ASSERT_TRUE(r);
  const Json::Value reply = parseJson(r->body);
  ASSERT_EQ(reply["result"].size(), 1u);
  EXPECT_EQ(reply["result"][0]["server_address"].asString(), "127.0.0.1");
  EXPECT_EQ(reply["result"][0]["server_port"].asInt(), 43257);

  EXPECT_EQ(program.stop(), 0);
  EXPECT_NE(testenv::readFile(errors).find("public default key (local play only)"), std::string::npos);
}
