/*
 * Calls the game service in process, without sockets, and checks accounts, sessions, channel
 * tokens, saved state and the handling of request text. The fixture starts a service on the test
 * configuration and ties its clock to `now`, so a test ages sessions, tokens and energy by adding
 * seconds to that member. Requests go in through call(), or as raw text through handle() where the
 * JSON must be malformed. Many tests then read the store, or the database file itself, because a
 * correct reply does not show what was kept. Some add actions of their own to exercise the commit
 * and locking rules without depending on game rules.
 */
#include "core/GameService.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Net/NetSocket/ChannelToken.h"
#include "engine/base/Console.h"
#include "server/ServerFixture.h"

namespace {

class Service : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service->start());
    // The lambda reads `now` at the time of the call, so later changes to the member take effect
    // at once. A service created later in a test needs its own setClock().
    service->setClock([this] { return now; });
  }

  // `user` is what the request claims, while the token carries the user it was issued for. They
  // are separate parameters so that a test can make them disagree.
  Json::Value channelLogin(const std::string& token, const std::string& user = "u100") {
    Json::Value m(Json::objectValue);
    m["userId"] = user;
    m["channel"] = "desktop";
    m["token"] = token;
    m["productCode"] = "p1";
    return call(*service, "tarvin.check_login", m);
  }
  std::string validToken(const std::string& user = "u100", std::time_t at = 0) {
    // 0 stands for the current test time. Channel and product must equal those channelLogin()
    // sends, since the token is issued for them.
    return ChannelToken::issue(ChannelToken::kDefaultKey, user, "desktop", "p1", at ? at : now);
  }

  engine::LogCapture log;
  std::time_t now = 1766460000;  // 2025-12-23
  vserver::ServerConfig config = testServerConfig();
  // Declared last because it is built from `config` and its clock reads `now`; it is therefore
  // destroyed before both.
  std::unique_ptr<vserver::GameService> service = std::make_unique<vserver::GameService>(config);
};

}  // namespace

TEST_F(Service, RegisteredAccountLogsInWithASessionAndTheStartingSnapshot) {
  Json::Value reg = call(*service, "user.register", credentials("玩家甲", "secret1"));
  EXPECT_EQ(reg["status"].asInt(), 0) << toJson(reg);
  EXPECT_EQ(reg["action"].asString(), "user.register");

  Json::Value login = call(*service, "user.login", credentials("玩家甲", "secret1"));
  ASSERT_EQ(login["status"].asInt(), 0) << toJson(login);
  const Json::Value& r = login["result"];
  EXPECT_EQ(r["sessionid"].asString().size(), 32u);
  // The starting state comes from the configuration's new_user_* keys.
  EXPECT_EQ(r["golds"].asInt(), 20000);
  EXPECT_EQ(r["diamond"].asInt(), 300);
  EXPECT_EQ(r["energy"].asInt(), 60);
  EXPECT_EQ(r["user_level"].asInt(), 1);
  ASSERT_TRUE(r["heros"].isMember("6"));
  EXPECT_EQ(r["heros"]["6"]["level"].asInt(), 1);
  EXPECT_EQ(r["heros"]["6"]["wear"].size(), 6u);
  EXPECT_EQ(r["package"]["supply"]["9001"]["count"].asInt(), 5);
  EXPECT_EQ(r["package"]["supply"]["13001"]["count"].asInt(), 2);
  // Only the type is checked here, so a section may be empty and still pass. The two lines after
  // the loop look inside two of them.
  for (const char* section : {"buy_items", "check_point", "task_rewards", "daily_action_reward", "draw"}) {
    EXPECT_TRUE(r[section].isObject()) << section;
  }
  EXPECT_FALSE(r["buy_items"]["normal"]["store_ids"].empty());
  EXPECT_TRUE(r["daily_action_reward"]["normal"]["max_count"].isInt());
}

TEST_F(Service, RefusesBadNamesDuplicatesAndWrongPasswords) {
  struct Case {
    const char* action;
    const char* user;
    const char* password;
    int status;
  };
  // The table needs this account: its first row expects the name to be taken and its last row logs
  // in to it.
  ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  const Case cases[] = {
      {"user.register", "alice", "secret2", 3},      // taken
      {"user.register", "ab", "secret2", 3},         // too short
      {"user.register", "bob", "123", 3},            // password too short
      {"user.login", "alice", "wrong-password", 4},  // wrong password
      {"user.login", "nobody", "secret1", 4},        // unknown user
      {"user.login", "alice", "secret1", 0},
  };
  // The rows run in order against one service. The last one shows that the refused registration
  // with "secret2" did not replace alice's password. A wrong password and an unknown user share
  // status 4, so the status does not reveal which names exist.
  for (const auto& c : cases) {
    EXPECT_EQ(call(*service, c.action, credentials(c.user, c.password))["status"].asInt(), c.status)
        << c.action << " " << c.user;
  }
}

TEST_F(Service, StoresOnlySaltedSlowPasswordHashes) {
  ASSERT_EQ(call(*service, "user.register", credentials("alice", "plain-secret"))["status"].asInt(), 0);
  // The same password as alice's, so that different keys can only come from different salts.
  ASSERT_EQ(call(*service, "user.register", credentials("carol", "plain-secret"))["status"].asInt(), 0);
  service.reset();  // closes the store
  sqlite3* db = nullptr;
  // Reads the file with SQLite directly, so the check covers what is on disk and not what the
  // store chooses to return.
  ASSERT_EQ(sqlite3_open((config.dataDir + "/velto-server.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "select password_salt, password_key, password_iterations from accounts order by id",
                     -1, &s, nullptr);
  std::vector<std::string> salts, keys;
  while (sqlite3_step(s) == SQLITE_ROW) {
    // The length is passed explicitly because salt and key may contain zero bytes. The copy is
    // needed because SQLite's pointer is valid only until the next step.
    salts.emplace_back(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
    keys.emplace_back(static_cast<const char*>(sqlite3_column_blob(s, 1)), sqlite3_column_bytes(s, 1));
    // The low count of the test configuration, kept with the account. The default is checked in
    // the next test.
    EXPECT_EQ(sqlite3_column_int(s, 2), 1000);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  ASSERT_EQ(salts.size(), 2u);
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(keys[0], keys[1]) << "the same password hashes differently under different salts";
  for (const auto& k : keys) EXPECT_EQ(k.find("plain-secret"), std::string::npos);
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("plain-secret"), std::string::npos) << line;
}

TEST_F(Service, DefaultPasswordRoundsAreSlow) {
  vserver::PasswordHash hash;
  // Takes the count from a default ServerConfig, since the fixture's configuration uses a low one
  // to keep the tests quick.
  ASSERT_TRUE(vserver::hashPassword("pw", vserver::ServerConfig().passwordIterations, &hash));
  EXPECT_GE(hash.iterations, 100000);
  EXPECT_TRUE(vserver::verifyPassword("pw", hash));
  EXPECT_FALSE(vserver::verifyPassword("pW", hash));
}

TEST_F(Service, ChannelLoginVerifiesTheKeyedToken) {
  Json::Value ok = channelLogin(validToken());
  ASSERT_EQ(ok["status"].asInt(), 0) << toJson(ok);
  EXPECT_FALSE(ok["result"]["sessionid"].asString().empty());

  std::string forged = validToken();
  // Turns a final '0' into '1' and any other character into '0', so the token differs from the
  // valid one whatever it ended in.
  forged.back() = forged.back() == '0' ? '1' : '0';
  const std::string otherKey = ChannelToken::issue("another-key", "u100", "desktop", "p1", now);
  // A genuine token, but channelLogin() sends it with the user id "u100".
  const std::string otherUser = validToken("u999");
  // Ten seconds older than the greatest age allowed, and otherwise valid.
  const std::string expired = validToken("u100", now - ChannelToken::kDefaultMaxAgeSeconds - 10);
  for (const std::string& token :
       {forged, otherKey, otherUser, expired, std::string("garbage"), std::string()}) {
    Json::Value r = channelLogin(token);
    EXPECT_EQ(r["status"].asInt(), 4) << token;
    EXPECT_FALSE(r["result"].isMember("sessionid")) << token;
  }
}

TEST_F(Service, ActionsNeedALiveSession) {
  const std::string session = channelLogin(validToken())["result"]["sessionid"].asString();
  Json::Value t = call(*service, "server.get_datetime", {}, session);
  EXPECT_EQ(t["status"].asInt(), 0);
  EXPECT_EQ(t["result"]["server_datetime"].asString(), vserver::formatDateTime(now));
  EXPECT_EQ(t["result"]["server_datetime"].asString().size(), 19u);
  // No session at all, an id of the right length that was not issued, and a live id with one
  // character added, which must not match by its beginning.
  for (const std::string& bad :
       {std::string(), std::string("0123456789abcdef0123456789abcdef"), session + "x"}) {
    EXPECT_EQ(call(*service, "server.get_datetime", {}, bad)["status"].asInt(), 5) << bad;
  }
  // One second past the idle limit. The clock stood still until here, so the successful call above
  // did not move the start of the idle time.
  now += vserver::GameService::kSessionIdleSeconds + 1;
  EXPECT_EQ(call(*service, "server.get_datetime", {}, session)["status"].asInt(), 5)
      << "idle session is dead";
}

TEST_F(Service, StatePersistsAcrossRestartsAndRefusedActionsChangeNothing) {
  const std::string session = channelLogin(validToken())["result"]["sessionid"].asString();
  // A rule that spends gold, and refuses after changing the state.
  auto spend = [](vserver::ActionContext& c) {
    // The state is changed before the check on purpose: a refusal must discard a change already
    // made to `c.me`.
    c.me["golds"] = c.me["golds"].asInt() - c.req["cost"].asInt();
    if (c.me["golds"].asInt() < 0) return c.refuse(ReplyStatus::kRefused, "not enough gold");
    c.result["golds"] = c.me["golds"];
  };
  service->addAction("test.spend", spend);
  Json::Value cost(Json::objectValue);
  cost["cost"] = 500;
  // The starting 20000 less 500 leaves 19500.
  EXPECT_EQ(call(*service, "test.spend", cost, session)["result"]["golds"].asInt(), 19500);
  cost["cost"] = 1000000;
  // 19500 - 1000000 is negative, so the action refuses, and the balance read after the restart
  // must still be 19500.
  EXPECT_EQ(call(*service, "test.spend", cost, session)["status"].asInt(), 1);

  // A new service on the same data directory sees the committed state only.
  service = std::make_unique<vserver::GameService>(config);
  // The assignment above builds the new service before it destroys the old one, so start() runs
  // once the old one is gone.
  ASSERT_TRUE(service->start());
  // The clock belongs to the service object. Without this the new one would judge the token,
  // issued at `now`, by a different time.
  service->setClock([this] { return now; });
  Json::Value again = channelLogin(validToken());
  EXPECT_EQ(again["result"]["golds"].asInt(), 19500);
  EXPECT_NE(again["result"]["sessionid"].asString(), session);
}

TEST_F(Service, ALoginAnswersWithTheEnergyRegeneratedSinceTheLastVisit) {
  const std::string session = channelLogin(validToken())["result"]["sessionid"].asString();
  ASSERT_FALSE(session.empty());
  // The first action starts the player's day and the energy clock.
  ASSERT_EQ(call(*service, "user.refresh_energy", Json::Value(Json::objectValue), session)["status"].asInt(),
            0);
  // The name of a channel account joins "channel", the channel and the user id with colons.
  vserver::Account account;
  ASSERT_TRUE(service->store().findAccount("channel:desktop:u100", &account));
  Json::Value s;
  ASSERT_TRUE(service->store().loadState(account.id, &s));
  s["energy"] = 10;
  // Sets the energy clock to the present, so the time added below is the whole span to regenerate
  // for. The cast avoids an ambiguous choice among Json::Value's integer constructors.
  s["private"]["energy_time"] = static_cast<Json::Int64>(now);
  ASSERT_TRUE(service->store().saveState(account.id, s));

  // Five points (300 s each) and 100 s towards the sixth later.
  now += 5 * 300 + 100;
  Json::Value again = channelLogin(validToken());
  ASSERT_EQ(again["status"].asInt(), 0) << toJson(again);
  // 1600 seconds hold five full steps of 300, so 10 becomes 15. The 100 seconds left over count
  // towards the next point, which is due in 300 - 100 = 200.
  EXPECT_EQ(again["result"]["energy"].asInt(), 15);
  EXPECT_EQ(again["result"]["energy_remain_seconds"].asInt(), 200);
  // Loaded again because the reply alone would not show that the login saved the new value.
  ASSERT_TRUE(service->store().loadState(account.id, &s));
  EXPECT_EQ(s["energy"].asInt(), 15) << "the regenerated energy is kept";
}

TEST_F(Service, MalformedRequestsAndUnknownActionsAreRefusedWithAReply) {
  // Text that is not JSON, JSON that is not an object, text after a complete object, and nesting
  // 5000 deep. They go to handle() directly because call() starts from a JSON value.
  for (const std::string& text : {std::string("garbage"), std::string("[]"),
                                  std::string("{\"action\":1}trailing"), std::string(5000, '[')}) {
    Json::Value r = parseJson(service->handle(text));
    EXPECT_EQ(r["status"].asInt(), 1) << text.substr(0, 20);
    EXPECT_TRUE(r.isMember("action"));
  }
  Json::Value r = call(*service, "no.such_action");
  EXPECT_EQ(r["status"].asInt(), 1);
  EXPECT_EQ(r["action"].asString(), "no.such_action");
  // Wrong member types read as absent: no crash, a refusal.
  Json::Value m(Json::objectValue);
  m["username"] = 5;
  m["password"] = Json::Value(Json::arrayValue);
  EXPECT_EQ(call(*service, "user.login", m)["status"].asInt(), 4);
}

TEST_F(Service, ChannelNamesCannotBeRegisteredAndAChannelLoginTakesOnlyChannelAccounts) {
  // The third name has colons but not the "channel:" prefix, so the refusal is not about the
  // prefix alone.
  for (const char* name : {"channel:desktop:u822", "channel:x", "a:b:c"}) {
    EXPECT_EQ(call(*service, "user.register", credentials(name, "secret1"))["status"].asInt(), 3) << name;
  }
  Json::Value first = channelLogin(validToken("u822"), "u822");
  ASSERT_EQ(first["status"].asInt(), 0) << toJson(first);
  vserver::Account account;
  ASSERT_TRUE(service->store().findAccount("channel:desktop:u822", &account));
  EXPECT_FALSE(account.hasPassword) << "a fresh channel account, no squatter's password";

  // An account of that name with a password (squatted before names were
  // reserved) is not handed to the channel user.
  vserver::PasswordHash hash;
  ASSERT_TRUE(vserver::hashPassword("squatter", 1000, &hash));
  // Written through the store because user.register refuses such a name.
  ASSERT_GT(service->store().createAccount("channel:desktop:u900", &hash, now), 0);
  Json::Value squatted = channelLogin(validToken("u900"), "u900");
  // The token itself is valid for u900, so the refusal comes from the account's password.
  EXPECT_EQ(squatted["status"].asInt(), 4);
  EXPECT_FALSE(squatted["result"].isMember("sessionid"));
  EXPECT_TRUE(log.contains("holds a channel user's name but has a password"));
}

TEST_F(Service, ThePublicChannelKeyIsRefusedUnlessStartedForLocalPlay) {
  // The channel key stays at its default here, so turning the flag off is what makes start() fail.
  vserver::ServerConfig strict = testServerConfig();
  strict.insecureDevKey = false;
  vserver::GameService refused(strict);
  EXPECT_FALSE(refused.start());
  EXPECT_TRUE(log.contains("the channel key is the public default"));

  // The flag is still off: a key of one's own is enough to start.
  strict.channelKey = "a-key-of-our-own";
  vserver::GameService keyed(strict);
  EXPECT_TRUE(keyed.start());
  // The fixture's service started on the same kind of configuration and may have logged this
  // warning already, so the log is emptied first.
  log.clear();
  vserver::GameService local(testServerConfig());  // --insecure-dev-key
  EXPECT_TRUE(local.start());
  EXPECT_TRUE(log.contains("WARNING: channel tokens are checked with the public default key"));
}

TEST_F(Service, TextThatIsNotCleanUtf8IsRefusedAndNeverStored) {
  ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  const std::string session =
      call(*service, "user.login", credentials("alice", "secret1"))["result"]["sessionid"].asString();
  // Raw request texts: JsonCpp would not write the invalid bytes.
  auto raw = [&](const std::string& action, const std::string& member, const std::string& value) {
    return parseJson(service->handle("{\"action\":\"" + action + "\",\"sessionid\":\"" + session + "\",\"" +
                                     member + "\":\"" + value +
                                     "\",\"latest_message_id\":0,\"password\":\"secret1\"}"));
  };
  struct Case {
    const char* action;
    const char* member;
    std::string value;
    int status;
  };
  // Bytes that are not valid UTF-8 give status 1 whatever the action. Escaped control characters
  // are valid JSON, so they reach the action and get its own status: 1 for chat, 7 for a nickname,
  // 3 for a user name. The bytes C0 AF are an overlong form of '/', which UTF-8 forbids.
  const Case cases[] = {
      {"chat.send_to_world", "message", "hi\xff\xfe\xc0", 1},
      {"chat.send_to_world", "message", "bell\\u0007", 1},
      {"user.modify_nickname", "nickname", "x\xff\xfe", 1},
      {"user.modify_nickname", "nickname", "a\\u0001b", 7},
      {"user.modify_nickname", "nickname", "a\\nb", 7},
      {"user.register", "username", "bob\\tby", 3},
      {"user.register", "username", "bob\xc0\xaf", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(raw(c.action, c.member, c.value)["status"].asInt(), c.status) << c.action << " " << c.value;
  }
  Json::Value poll(Json::objectValue);
  poll["latest_message_id"] = 0;
  // Without a message the call only fetches, from id 0 on. An empty list shows that neither
  // refused message was stored.
  EXPECT_EQ(call(*service, "chat.send_to_world", poll, session)["result"]["messages"].size(), 0u);
  Json::Value state;
  vserver::Account account;
  ASSERT_TRUE(service->store().findAccount("alice", &account));
  ASSERT_TRUE(service->store().loadState(account.id, &state));
  EXPECT_EQ(state["nickname"].asString(), "");
  EXPECT_FALSE(service->store().findAccount("bob\tby", &account));
  // clean text passes
  EXPECT_EQ(raw("user.modify_nickname", "nickname", "玩家甲")["status"].asInt(), 0);
  // A line break is accepted in chat although a nickname refuses it.
  EXPECT_EQ(raw("chat.send_to_world", "message", "第一行\\n第二行")["status"].asInt(), 0);
}

TEST_F(Service, SessionsExpireAndAnAccountKeepsABoundedNumber) {
  ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  vserver::Account account;
  ASSERT_TRUE(service->store().findAccount("alice", &account));
  const std::string old =
      call(*service, "user.login", credentials("alice", "secret1"))["result"]["sessionid"].asString();
  // With the login above this makes 41 sessions, enough to pass the bound and push out the first
  // one.
  for (int i = 0; i < 40; ++i) call(*service, "user.login", credentials("alice", "secret1"));
  EXPECT_EQ(service->store().sessionCount(account.id), vserver::PlayerStore::kMaxSessionsPerAccount);
  EXPECT_EQ(call(*service, "server.get_datetime", {}, old)["status"].asInt(), 5) << "the oldest went first";

  now += vserver::GameService::kSessionIdleSeconds + 1;
  // Only bob acts after the idle time. Alice's sessions must therefore go without a request of
  // hers touching them.
  ASSERT_EQ(call(*service, "user.register", credentials("bob", "secret1"))["status"].asInt(), 0);
  call(*service, "user.login", credentials("bob", "secret1"));
  EXPECT_EQ(service->store().sessionCount(account.id), 0) << "idle sessions are deleted, not only refused";
}

TEST_F(Service, ActionsOfOnePlayerFromManyThreadsAreAllKept) {
  // An action of own reach adding one gold, and one of shared reach that
  // adds one to another player: both change alice concurrently.
  service->addAction("test.add_gold",
                     [](vserver::ActionContext& c) { c.me["golds"] = c.me["golds"].asInt() + 1; });
  service->addAction(
      "test.gift_gold",
      [](vserver::ActionContext& c) {
        vserver::Account alice;
        if (!c.store.findAccount("alice", &alice)) return c.refuse(ReplyStatus::kRefused, "no alice");
        // other() gives access to another player's state within the same action, and the change
        // made through the pointer is saved with it. Null is answered with a refusal, which the
        // test counts.
        Json::Value* other = c.other(alice.id);
        if (!other) return c.refuse(ReplyStatus::kRefused, "no alice");
        (*other)["golds"] = (*other)["golds"].asInt() + 1;
      },
      vserver::GameService::Access::Session, vserver::Reach::Shared);
  ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  ASSERT_EQ(call(*service, "user.register", credentials("bob", "secret1"))["status"].asInt(), 0);
  const std::string alice =
      call(*service, "user.login", credentials("alice", "secret1"))["result"]["sessionid"].asString();
  const std::string bob =
      call(*service, "user.login", credentials("bob", "secret1"))["result"]["sessionid"].asString();
  constexpr int kThreads = 6, kEach = 25;
  std::vector<std::thread> threads;
  std::atomic<int> refused{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Even threads add gold as alice and odd ones give it to her as bob, three of each, so
        // both kinds of access meet on one state.
        Json::Value r = t % 2 == 0 ? call(*service, "test.add_gold", {}, alice)
                                   : call(*service, "test.gift_gold", {}, bob);
        if (r["status"].asInt() != 0) ++refused;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // Checked first, so that a shortfall below means a lost update and not a refused action.
  EXPECT_EQ(refused.load(), 0);
  vserver::Account account;
  ASSERT_TRUE(service->store().findAccount("alice", &account));
  Json::Value state;
  ASSERT_TRUE(service->store().loadState(account.id, &state));
  // 6 threads of 25 calls add 150, which makes 20150.
  EXPECT_EQ(state["golds"].asInt(), 20000 + kThreads * kEach) << "no update was lost";
}
