// The reference account service over real HTTP on loopback.
#include "account/AccountService.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Net/Http/AccountProtocol.h"
#include "Net/NetSocket/ChannelToken.h"
#include "engine/base/Console.h"
#include "engine/network/HttpClient.h"
#include "server/AccountFixture.h"
#include "server/ServerFixture.h"
#include "support/TestEnv.h"

namespace {

using engine::network::HttpClient;

// Drives the account service through real HTTP requests and checks the replies, the stored
// accounts and the log. The helpers build requests with the name and password escaped, and
// statusOf reduces a reply to its JSON status, so most checks fit on one line. The tests rely on
// these statuses: 0 done, 1 malformed request, 2 wrong sign, 3 name taken, 4 wrong name or
// password, 5 server failure. Where a test captures the log, the capture is declared before the
// service, so it is destroyed after it.
std::string enc(const std::string& text) { return HttpClient::escape(text); }

// The sign is passed in, not computed here, so that a test can send a wrong, upper-case or empty
// one. It goes into the query unescaped, as does the device id, which one case sets to a text that
// is not a number.
std::string registerQuery(const std::string& name, const std::string& password, const std::string& sign,
                          const std::string& device = "1100100") {
  return "/user/register?username=" + enc(name) + "&password=" + enc(password) + "&deviceid=" + device +
         "&sign=" + sign;
}

std::string loginQuery(const std::string& name, const std::string& password) {
  return "/user/login?username=" + enc(name) + "&password=" + enc(password) + "&deviceid=1100100";
}

// The same text serves as the body of a proper sign-in and, appended to the path after a question
// mark, as the request that puts credentials where they are not accepted.
std::string channelForm(const std::string& name, const std::string& password) {
  return "username=" + enc(name) + "&password=" + enc(password) + "&deviceid=1100100";
}

// The reply's "status", -1 when there was no JSON reply.
int statusOf(const httplib::Result& r) {
  if (!r) return -1;
  const Json::Value v = parseJson(r->body);
  // A body that is not an object, or whose status is not an integer, also gives -1, which no case
  // expects. The isObject check must come first, because JsonCpp refuses a lookup by name on an
  // array or a plain value. The HTTP code plays no part, so a refusal sent with an error code
  // still yields its status.
  return v.isObject() && v["status"].isInt() ? v["status"].asInt() : -1;
}

// Signs the raw name and password, while the query carries them escaped. It returns the status
// instead of asserting it, so callers can expect 0 for a new name and 3 for a repeated one.
int registerUser(AccountFixture& f, const std::string& name, const std::string& password) {
  return statusOf(
      f.client->Get(registerQuery(name, password, AccountProtocol::sign(name, password)).c_str()));
}

}  // namespace

TEST(AccountService, ServerInfoListsTheConfiguredServersWithIdsFromZero) {
  engine::LogCapture log;
  AccountFixture f;
  ASSERT_TRUE(f.started);
  auto r = f.client->Get("/server/info");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  const Json::Value reply = parseJson(r->body);
  EXPECT_EQ(reply["status"].asInt(), 0);
  ASSERT_EQ(reply["result"].size(), 2u);
  // The id is the position in the configured list, so the reply has to keep that order: the first
  // entry has id 0, the second id 1.
  for (Json::ArrayIndex i = 0; i < 2; ++i) {
    const Json::Value& s = reply["result"][i];
    const vserver::GameServerEntry& expected = f.config.servers[i];
    EXPECT_EQ(s["id"].asInt(), static_cast<int>(i));
    EXPECT_EQ(s["server_address"].asString(), expected.address);
    EXPECT_EQ(s["server_port"].asInt(), expected.port);
    EXPECT_EQ(s["server_name"].asString(), expected.name);
    EXPECT_EQ(s["status"].asString(), expected.status);
    EXPECT_EQ(s["max_online_count"].asInt(), expected.maxOnline);
  }
}

TEST(AccountService, RegistrationChecksTheSignTheRulesAndTakenNames) {
  engine::LogCapture log;
  AccountFixture f;
  ASSERT_TRUE(f.started);
  const std::string good = AccountProtocol::sign("player1", "secret1");
  std::string upper = good;
  // The sign is compared with regard to case, so the upper-case copy counts as a wrong sign. The
  // cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The cases share one store and their order matters: the eight refusals come first, so player1
  // is still free when the ninth registers it, and the tenth then gets 3 for the same name with
  // another password. A missing sign is a malformed request (1), while an empty one is a wrong
  // sign (2). The names and passwords that break a rule carry a correct sign, so only that rule
  // can refuse them.
  struct Case {
    std::string path;
    int status;
  } cases[] = {
      {registerQuery("player1", "secret1", AccountProtocol::sign("player1", "other1")), 2},
      {registerQuery("player1", "secret1", upper), 2},
      {registerQuery("player1", "secret1", ""), 2},
      {"/user/register?username=player1&password=secret1&deviceid=1100100", 1},
      {registerQuery("player1", "secret1", good, "11x"), 1},
      {registerQuery("ab", "secret1", AccountProtocol::sign("ab", "secret1")), 1},
      {registerQuery("player1", "short", AccountProtocol::sign("player1", "short")), 1},
      {registerQuery("bad\tname", "secret1", AccountProtocol::sign("bad\tname", "secret1")), 1},
      {registerQuery("player1", "secret1", good), 0},
      {registerQuery("player1", "secret2", AccountProtocol::sign("player1", "secret2")), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(statusOf(f.client->Get(c.path.c_str())), c.status) << c.path;
  // Only the ninth case may leave an account behind; a higher count would mean that a refused
  // request was stored.
  EXPECT_EQ(f.service->store().count(), 1);
}

TEST(AccountService, PasswordsAreStoredOnlyAsSaltedSlowHashes) {
  engine::LogCapture log;
  AccountFixture f;
  ASSERT_TRUE(f.started);
  const std::string password = "Unforgettable-Pw-42";
  ASSERT_EQ(registerUser(f, "alice", password), 0);
  // Both accounts share one password, so the differing keys checked below can only come from the
  // differing salts.
  ASSERT_EQ(registerUser(f, "bob", password), 0);
  vserver::AccountRecord alice, bob;
  ASSERT_TRUE(f.service->store().find("alice", &alice));
  ASSERT_TRUE(f.service->store().find("bob", &bob));
  EXPECT_EQ(alice.password.salt.size(), 16u);
  EXPECT_EQ(alice.password.key.size(), 32u);
  EXPECT_EQ(alice.password.iterations, f.config.passwordIterations);
  EXPECT_EQ(alice.deviceId, 1100100);
  EXPECT_NE(alice.password.salt, bob.password.salt);
  EXPECT_NE(alice.password.key, bob.password.key);
  // The record holds the salt and the iteration count beside the key, so verification needs
  // nothing but the password and the record.
  EXPECT_TRUE(vserver::verifyPassword(password, alice.password));

  // Nothing the service wrote holds the password or its sign.
  f.service->stop();
  // directory_iterator does not descend into subdirectories, so this covers the files directly in
  // the data directory. If the service ever stores files deeper, the scan has to become recursive.
  for (const auto& entry : std::filesystem::directory_iterator(f.config.dataDir)) {
    const std::string bytes = testenv::readFile(entry.path().string());
    EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find(AccountProtocol::sign("alice", password)), std::string::npos) << entry.path();
  }
}

TEST(AccountService, LoginAnswersASignTheGameServerCanVerify) {
  engine::LogCapture log;
  AccountFixture f;
  ASSERT_TRUE(f.started);
  ASSERT_EQ(registerUser(f, "player1", "secret1"), 0);
  auto r = f.client->Get(loginQuery("player1", "secret1").c_str());
  ASSERT_TRUE(r);
  const Json::Value reply = parseJson(r->body);
  ASSERT_EQ(reply["status"].asInt(), 0) << r->body;
  const std::string sign = reply["result"]["sign"].asString();
  // The login sign is made out to the user name and to a channel constant of its own, unlike the
  // channel token, which uses the user id and the configured channel id. Swapping either value
  // here would make the check fail.
  EXPECT_EQ(
      ChannelToken::verify(f.config.channelKey, sign, "player1", AccountProtocol::kLoginSignChannel,
                           f.config.productCode, std::time(nullptr), ChannelToken::kDefaultMaxAgeSeconds),
      ChannelToken::Check::Valid);
  // Everything but the key is the same as in the check above, so the bad signature is due to the
  // key alone.
  EXPECT_EQ(
      ChannelToken::verify("another key", sign, "player1", AccountProtocol::kLoginSignChannel,
                           f.config.productCode, std::time(nullptr), ChannelToken::kDefaultMaxAgeSeconds),
      ChannelToken::Check::BadSignature);

  // A wrong password and an unknown name get the same status, so the status does not tell a caller
  // which names exist. The request after them has the right credentials but no device id, and is
  // malformed.
  EXPECT_EQ(statusOf(f.client->Get(loginQuery("player1", "secret2").c_str())), 4);
  EXPECT_EQ(statusOf(f.client->Get(loginQuery("nobody", "secret1").c_str())), 4);
  EXPECT_EQ(statusOf(f.client->Get("/user/login?username=player1&password=secret1")), 1);
}

TEST(AccountService, ChannelSignInAnswersTheSevenMembersWithAVerifiableToken) {
  engine::LogCapture log;
  AccountFixture f;
  ASSERT_TRUE(f.started);
  ASSERT_EQ(registerUser(f, "player1", "secret1"), 0);
  vserver::AccountRecord account;
  // The service assigns the id at registration, so it is read from the store to predict user_id
  // and channel_user_id. With id 7, the reply must hold the text "7" and the channel id followed
  // by "-7".
  ASSERT_TRUE(f.service->store().find("player1", &account));

  auto r = f.client->Post("/channel/login", channelForm("player1", "secret1"),
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(r);
  const Json::Value reply = parseJson(r->body);
  ASSERT_EQ(reply["status"].asInt(), 0) << r->body;
  const Json::Value& user = reply["result"];
  EXPECT_EQ(user["user_id"].asString(), std::to_string(account.id));
  EXPECT_EQ(user["user_name"].asString(), "player1");
  EXPECT_EQ(user["channel_id"].asString(), f.config.channelId);
  EXPECT_EQ(user["product_code"].asString(), f.config.productCode);
  EXPECT_EQ(user["channel_user_id"].asString(), f.config.channelId + "-" + std::to_string(account.id));
  EXPECT_EQ(user["channel_label"].asString(), f.config.channelLabel);
  // The token is bound to user_id, not to user_name, so it must be verified against the id from
  // the same reply.
  EXPECT_EQ(ChannelToken::verify(f.config.channelKey, user["token"].asString(), user["user_id"].asString(),
                                 f.config.channelId, f.config.productCode, std::time(nullptr),
                                 ChannelToken::kDefaultMaxAgeSeconds),
            ChannelToken::Check::Valid);

  // Wrong password; credentials in the request line; a GET.
  EXPECT_EQ(statusOf(f.client->Post("/channel/login", channelForm("player1", "nope!!"),
                                    "application/x-www-form-urlencoded")),
            4);
  // The credentials are correct but stand in the query with an empty body, so status 1 shows that
  // sign-in reads them from the body only.
  EXPECT_EQ(statusOf(f.client->Post(("/channel/login?" + channelForm("player1", "secret1")).c_str(), "",
                                    "application/x-www-form-urlencoded")),
            1);
  auto get = f.client->Get(("/channel/login?" + channelForm("player1", "secret1")).c_str());
  ASSERT_TRUE(get);
  EXPECT_NE(get->status, 200);
  EXPECT_EQ(statusOf(get), 1);
}

TEST(AccountService, FailureModesMisbehaveForTheFirstRequestsThenServe) {
  // An empty or non-JSON reply still arrives with HTTP 200, so a client cannot tell these failures
  // from the HTTP code and has to look at the body.
  struct Case {
    vserver::FailureMode mode;
    int httpStatus;
    std::string body;  // "json" for a JSON body with status 5
  } cases[] = {
      {vserver::FailureMode::ServerError, 500, "json"},
      {vserver::FailureMode::EmptyReply, 200, ""},
      {vserver::FailureMode::NotJson, 200, "<html><body>service unavailable</body></html>"},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    vserver::AccountConfig config = testAccountConfig();
    config.failure = c.mode;
    config.failureCount = 2;
    // Each mode gets a fresh service, so its count of failures starts anew: with failureCount 2,
    // requests one and two misbehave and the third is answered normally.
    AccountFixture f(config);
    ASSERT_TRUE(f.started);
    for (int i = 0; i < 2; ++i) {
      auto r = f.client->Get("/server/info");
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, c.httpStatus);
      if (c.body == "json") {
        EXPECT_EQ(parseJson(r->body)["status"].asInt(), 5) << r->body;
      } else {
        EXPECT_EQ(r->body, c.body);
      }
    }
    EXPECT_EQ(statusOf(f.client->Get("/server/info")), 0);
  }

  vserver::AccountConfig config = testAccountConfig();
  config.failure = vserver::FailureMode::Delay;
  config.failureDelayMs = 300;
  AccountFixture slow(config);
  ASSERT_TRUE(slow.started);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(statusOf(slow.client->Get("/server/info")), 0);
  // Only a lower bound is checked, so a slow machine cannot fail the test. The steady clock is
  // used because it does not jump when the system time is set. A delayed reply is otherwise a
  // normal one, with status 0.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
}

TEST(AccountService, QueryStringsAndBodiesNeverReachTheLog) {
  engine::LogCapture log;
  AccountFixture f;
  ASSERT_TRUE(f.started);
  // The space and the signs in this password change when escaped, so its raw and escaped forms
  // differ and both have to be searched for in the log.
  const std::string password = "P@ss w&=%";
  ASSERT_EQ(registerUser(f, "player1", password), 0);
  EXPECT_EQ(registerUser(f, "player1", password), 3);
  auto login = f.client->Get(loginQuery("player1", password).c_str());
  ASSERT_TRUE(login);
  auto channel =
      f.client->Post("/channel/login", channelForm("player1", password), "application/x-www-form-urlencoded");
  ASSERT_TRUE(channel);
  EXPECT_EQ(statusOf(f.client->Get(loginQuery("player1", "wrong-password").c_str())), 4);

  const std::vector<std::string> secrets = {password,
                                            enc(password),
                                            "wrong-password",
                                            AccountProtocol::sign("player1", password),
                                            parseJson(login->body)["result"]["sign"].asString(),
                                            parseJson(channel->body)["result"]["token"].asString(),
                                            "password="};
  // The service logs a request after its answer has gone out.
  const auto logged = [&log](const char* line) {
    // Polls every 5 ms for at most 5 seconds, then looks once more, so a line that arrives just at
    // the deadline still counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!log.contains(line) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return log.contains(line);
  };
  // Waiting for these lines also proves that the requests were logged at all; with an empty log,
  // the search below would pass without checking anything. Each line holds the method, the path
  // without its query, and the HTTP code.
  EXPECT_TRUE(logged("velto-account: GET /user/register -> 200"));
  EXPECT_TRUE(logged("velto-account: POST /channel/login -> 200"));
  EXPECT_TRUE(logged("velto-account: GET /user/login -> 200"));
  for (const std::string& line : log.lines()) {
    for (const std::string& secret : secrets) {
      // An empty text is found in every line, so a sign or token missing from its reply would look
      // like a leak. This stops with the real cause instead.
      ASSERT_FALSE(secret.empty());
      EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
    }
  }
}

TEST(AccountService, RefusesToStartWithoutAKeyOrWithThePublicOneUnasked) {
  engine::LogCapture log;
  // Without the development option, an empty key and the public default are both refused. With it,
  // an empty key falls back to the default, while a key of one's own is kept.
  struct Case {
    std::string key;
    bool insecureDevKey;
    bool starts;
    std::string keyUsed;
  } cases[] = {
      {"", false, false, ""},
      {ChannelToken::kDefaultKey, false, false, ""},
      {"", true, true, ChannelToken::kDefaultKey},
      {ChannelToken::kDefaultKey, true, true, ChannelToken::kDefaultKey},
      {"k-own", true, true, "k-own"},
  };
  for (const Case& c : cases) {
    vserver::AccountConfig config = testAccountConfig();
    config.channelKey = c.key;
    config.insecureDevKey = c.insecureDevKey;
    vserver::AccountService service(config);
    EXPECT_EQ(service.start(), c.starts) << c.key << " " << c.insecureDevKey;
    EXPECT_EQ(service.port() > 0, c.starts);
    // The key in effect is read from the service's config, because the local one still holds what
    // was passed in, which is empty in the third case.
    if (c.starts) EXPECT_EQ(service.config().channelKey, c.keyUsed);
  }
  EXPECT_TRUE(log.contains("no channel key is set"));
  EXPECT_TRUE(log.contains("the channel key is the public default"));
}

TEST(AccountService, GameServerListsAreReadWhole) {
  const std::string dir = testenv::makeTempSubdir("servers");
  // Each call overwrites the same file and returns its path, so a text must be loaded before the
  // next one is written.
  auto write = [&](const std::string& text) {
    testenv::writeFile(dir + "servers.json", text);
    return dir + "servers.json";
  };
  std::vector<vserver::GameServerEntry> servers;
  std::string error;
  ASSERT_TRUE(vserver::loadGameServers(
      write(R"([{"server_address":"10.0.0.1","server_port":43257,"server_name":"一服","status":"火爆",
                 "max_online_count":100},{"server_address":"10.0.0.2","server_port":43258}])"),
      &servers, &error))
      << error;
  ASSERT_EQ(servers.size(), 2u);
  EXPECT_EQ(servers[0].name, "一服");
  EXPECT_EQ(servers[0].status, "火爆");
  EXPECT_EQ(servers[0].maxOnline, 100);
  // The second entry gives only an address and a port, so the rest is filled in. Its default name
  // counts from one, giving 2 for the entry at index 1, whereas the error texts below count from
  // zero.
  EXPECT_EQ(servers[1].name, "2服");  // defaults
  EXPECT_EQ(servers[1].status, "流畅");
  EXPECT_EQ(servers[1].maxOnline, 5000);

  // Each text breaks one rule, and the error must contain the fragment beside it. The port fails
  // both when out of range (70000) and when given as text ("80"). The 300 nested arrays are
  // well-formed JSON, refused for their depth alone.
  struct Bad {
    std::string text, error;
  } bad[] = {
      {"{", "not valid JSON"},
      {R"({"server_address":"a"})", "not a JSON array"},
      {R"([{"server_port":1}])", "server 0 has no \"server_address\""},
      {R"([{"server_address":"a","server_port":70000}])", "server_port"},
      {R"([{"server_address":"a","server_port":"80"}])", "server_port"},
      {R"([{"server_address":"a","server_port":80,"server_name":7}])", "\"server_name\" is not a text"},
      {R"([{"server_address":"a","server_port":80,"max_online_count":"many"}])", "max_online_count"},
      {std::string(300, '[') + std::string(300, ']'), "nested deeper"},
  };
  for (const Bad& b : bad) {
    // The list is reset to one known entry and the error cleared before each case, so a message
    // left by the previous case cannot satisfy the check.
    servers = {vserver::defaultGameServer()};
    error.clear();
    EXPECT_FALSE(vserver::loadGameServers(write(b.text), &servers, &error)) << b.text;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
    EXPECT_EQ(servers.size(), 1u);  // untouched
  }
  // A file that cannot be opened has its own message, distinct from the one for a file with
  // invalid JSON.
  EXPECT_FALSE(vserver::loadGameServers(dir + "missing.json", &servers, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}
