// The whole sign-in of the headless client on one machine: the reference
// game server and account service run as programs sharing a channel key;
// the client registers and logs in over HTTP, signs in through the desktop
// channel stand-in, fetches the server list, and logs in to the listed game
// server with the stand-in's token.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "App/CredentialStore.h"
#include "App/Hex.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Net/Http/AccountProtocol.h"
#include "Net/Http/NetHttpManager.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/NetSocket/SessionManager.h"
#include "Net/support/RecordingNetUi.h"
#include "Net/support/ScriptedPeer.h"
#include "Platform/DesktopGameProxy.h"
#include "Platform/VeltoZRUserListener.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "server/AccountFixture.h"
#include "server/ServerFixture.h"
#include "support/ChildProcess.h"
#include "support/TestEnv.h"

namespace {

// The login screen's part: once the SDK has signed in, ask for the list.
class LoginScreen : public KQLoginDelegate {
 public:
  // Called once per sign-in that reaches the screen. The count goes up before the list is asked
  // for, so a test can tell a sign-in without a list from no sign-in. The callback keeps `this`,
  // so the screen has to outlive the request.
  void KQLoginSuccess() override {
    ++signIns;
    NetHttpManager::getInstance()->doGetServerList([this](int code, const std::string& body) {
      rapidjson::Document reply;
      reply.Parse<rapidjson::kParseIterativeFlag>(body.c_str());
      // Only a 200 whose body parses changes `listed`; after any other reply it stays as it was
      // and the wait in signInThroughStandIn runs out.
      if (code == 200 && !reply.HasParseError()) listed = JsonHelper::getInstance()->parseServerList(reply);
    });
  }
  int signIns = 0;
  // -1 stands for no list yet, since the wait takes 0 or more as an answer.
  int listed = -1;
};

// Turns a callback request into a blocking one: frames run until the callback has stored the body.
// The member pointer lets registering and logging in share this. If the wait runs out, the test is
// marked failed and the body comes back empty.
std::string bodyOf(void (NetHttpManager::*call)(const std::string&, const std::string&,
                                                NetHttpManager::BodyCallback),
                   const std::string& name, const std::string& password) {
  std::string body;
  bool done = false;
  (NetHttpManager::getInstance()->*call)(name, password, [&](const std::string& b) {
    body = b;
    done = true;
  });
  EXPECT_TRUE(testenv::runFramesUntil([&] { return done; }));
  return body;
}

// Signs in through the installed GameProxy as the login screen does.
void signInThroughStandIn(LoginScreen* screen, VeltoZRUserListener* listener) {
  GameProxy::getInstance()->SetUserListener(listener);
  GameProxy::getInstance()->Login("TarVinLogin");
  // Waits for the list rather than the sign-in, so both steps are over on return. A screen that
  // already holds a list must have `listed` set back to -1 first, or this returns at once.
  EXPECT_TRUE(testenv::runFramesUntil([&] { return screen->listed >= 0; }, 15000));
}

// The client lives in process-wide singletons, so every test starts and ends by resetting them;
// otherwise a reply, a session or a stored user of one test would show up in the next.
class ChannelSignIn : public ::testing::Test {
 protected:
  // The process as a fresh one has it: no request in flight or queued, no
  // reply waiting, no scene, no signed-in user.
  void SetUp() override {
    engine::Director::getInstance()->reset();
    NetManager::getInstance()->reset();
    NetHandlerManager::getInstance()->reset();
    SessionManager::getInstance()->clear();
    NetUi::setDelegate(&ui);
    KQPool::destroyInstance();
    ServerListPool::getInstance()->clear();
    GameProxy::setInstance(nullptr);
  }
  void TearDown() override {
    // The proxy was given a pointer to a listener that is a local of the finished test, so it is
    // dropped before anything else happens.
    GameProxy::setInstance(nullptr);
    // Workers have to finish before the reset and before the delegate goes, because `ui` is a
    // member and dies with the fixture.
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
    NetManager::getInstance()->reset();
    NetUi::setDelegate(nullptr);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // These settings and the password below outlast a test. A leftover user name would turn the
    // guest test into a sign-in of player1.
    for (const char* key : {DesktopGameProxy::kUserNameSetting, DesktopGameProxy::kGuestSetting}) {
      settings->deleteValueForKey(key);
    }
    CredentialStore::getInstance()->remove(DesktopGameProxy::kPasswordKey);
    engine::Director::getInstance()->reset();  // a failed sign-in ended it
  }

  // Signs in as the login screen does; true when the game ended (a refused
  // sign-in) without the sign-in reaching the screen.
  static bool signInEndsTheGame() {
    // Waits for the director to end instead of for a list. The sign-in count is read only after
    // that wait, and a wait that runs out gives false. It relies on SetUp having reset the
    // director, or an earlier end would count.
    LoginScreen screen;
    VeltoZRUserListener listener(&screen);
    GameProxy::getInstance()->SetUserListener(&listener);
    GameProxy::getInstance()->Login("TarVinLogin");
    return testenv::runFramesUntil([] { return engine::Director::getInstance()->isEnded(); }) &&
           screen.signIns == 0;
  }

  // TearDown leaves this setting in place, so each test sets its own port before it signs in.
  static void useAccountService(int port) {
    engine::UserDefault::getInstance()->setIntegerForKey(NetHttpManager::kPortSetting, port);
  }

  // As a member it captures from before SetUp until after TearDown, so the whole test is covered.
  engine::LogCapture log;
  RecordingNetUi ui;
};

}  // namespace

// The order of the start matters: the game server comes first because its port has to be written
// into the list file that the account service is started with.
TEST_F(ChannelSignIn, TheStandInsTokenIsAcceptedByTheGameServerAndNoSecretIsLogged) {
  // Both programs must be given the same key, or the game server could not accept a token made by
  // the account service. A new one each run keeps runs apart.
  const std::string key = "e2e-" + Hex::random(16);
  const std::string logs = testenv::makeTempSubdir("logs");
  testenv::ChildProcess game;
  ASSERT_TRUE(game.start(
      testenv::builtProgram("server/velto-server"),
      {"--port", "0", "--data-dir", testenv::makeTempSubdir("game"), "--config-db",
       testenv::packageDir() + "/velto/common/velto", "--password-iterations", "1000", "--channel-key", key},
      logs + "game.log"));
  std::string line;
  // Port 0 lets the system choose, so the real port is known only from the line the program prints
  // once it listens.
  ASSERT_TRUE(game.readLine(&line));
  const int gamePort = testenv::listeningPort(line);
  ASSERT_GT(gamePort, 0) << line;

  const std::string serversFile = logs + "servers.json";
  // The list has exactly one entry, which is why `listed` must be 1 and the server is fetched as
  // number 1 further down.
  testenv::writeFile(serversFile, R"([{"server_address":"127.0.0.1","server_port":)" +
                                      std::to_string(gamePort) + R"(,"server_name":"本地服"}])");
  testenv::ChildProcess accounts;
  ASSERT_TRUE(accounts.start(testenv::builtProgram("server/account/velto-account"),
                             {"--port", "0", "--data-dir", testenv::makeTempSubdir("accounts"), "--servers",
                              serversFile, "--channel-key", key, "--password-iterations", "1000"},
                             logs + "account.log"));
  ASSERT_TRUE(accounts.readLine(&line));
  const int accountPort = testenv::listeningPort(line);
  ASSERT_GT(accountPort, 0) << line;
  useAccountService(accountPort);

  // The account screens: register, then log in with the typed password.
  const std::string password = "P@ss w&=%";
  // The space, `&`, `=` and `%` in the password all have a meaning in a form body. Sent unescaped,
  // they would split or change the value, and player1 would not be registered with the password
  // typed.
  EXPECT_EQ(parseJson(bodyOf(&NetHttpManager::doRegister, "player1", password))["status"].asInt(), 0);
  const Json::Value login = parseJson(bodyOf(&NetHttpManager::doLogin, "player1", password));
  ASSERT_EQ(login["status"].asInt(), 0);
  const std::string loginSign = login["result"]["sign"].asString();

  // The channel stand-in signs the same user in.
  engine::UserDefault::getInstance()->setStringForKey(DesktopGameProxy::kUserNameSetting, "player1");
  ASSERT_TRUE(CredentialStore::getInstance()->save(DesktopGameProxy::kPasswordKey, password));
  LoginScreen screen;
  VeltoZRUserListener listener(&screen);
  signInThroughStandIn(&screen, &listener);
  ASSERT_EQ(screen.signIns, 1);
  ASSERT_EQ(screen.listed, 1);
  const KQPool* kq = KQPool::getInstance();
  ASSERT_FALSE(kq->token.empty());
  EXPECT_EQ(kq->channelId, "desktop");
  EXPECT_EQ(kq->productCode, "velto");

  // The player enters the listed server: the game server takes the token.
  const ServerListModel* server = ServerListPool::getInstance()->getServer(1);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->server_name, "本地服");
  // SetUp cleared the handlers, so they are registered again before the login goes out; the reply
  // needs one to reach the callbacks.
  NetHandlerManager::getInstance()->registerHandler();
  NetManager::getInstance()->setServerHost(server->server_address);
  NetManager::getInstance()->setServerPort(server->server_port);
  bool entered = false;
  int refused = 0;
  NetTarvinCheckLogin check;
  check.addCallFunc([&] { entered = true; });
  check.addFailedCallFunc([&](int status, const std::string&) {
    refused = status;
    return true;
  });
  check.doTarvinCheckLogin(kq->sdkUserId, kq->channelId, kq->token, kq->productCode);
  // Either outcome ends the wait, so a refusal is reported with its status at once instead of
  // after 15 seconds.
  ASSERT_TRUE(runFramesUntil([&] { return entered || refused != 0; }, 15000));
  EXPECT_TRUE(entered) << "refused with status " << refused;
  EXPECT_EQ(SessionManager::getInstance()->getSessionID().size(), 32u);
  EXPECT_TRUE(ui.tips.empty());

  // No secret in any log line: the client's, the account service's, the
  // game server's.
  EXPECT_EQ(accounts.stop(), 0);
  // Both programs are stopped before their logs are read, so that the files hold everything they
  // wrote.
  EXPECT_EQ(game.stop(), 0);
  std::vector<std::string> lines = log.lines();
  for (const char* file : {"game.log", "account.log"}) {
    const std::string text = testenv::readFile(logs + file);
    // An empty log would pass the search below without proving anything.
    ASSERT_FALSE(text.empty()) << file;
    size_t start = 0;
    // Splits the text at newlines, also when the last line has none: "a\nb" gives "a" with start
    // moving to 2, then "b" with start set to the size, 3, which ends the loop.
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      start = end == std::string::npos ? text.size() : end + 1;
    }
  }
  const std::string registerSign = AccountProtocol::sign("player1", password);
  // One secret can leak in several shapes, so the password is searched for plain and URL-escaped,
  // and the sign and the token also by the part after their last dot. Without a dot, npos + 1
  // wraps to 0 and the whole string is taken.
  const std::vector<std::string> secrets = {password,
                                            engine::network::HttpClient::escape(password),
                                            registerSign,
                                            loginSign,
                                            loginSign.substr(loginSign.rfind('.') + 1),
                                            kq->token,
                                            kq->token.substr(kq->token.rfind('.') + 1)};
  // An empty secret would be found in every line and a very short one by chance. Nine is the
  // length of the password above.
  for (const std::string& secret : secrets) ASSERT_GE(secret.size(), 9u);
  for (const std::string& l : lines) {
    for (const std::string& secret : secrets)
      EXPECT_EQ(l.find(secret), std::string::npos) << secret << " in " << l;
  }
  // Proves that the capture really recorded this sign-in, so the missing secrets mean something.
  EXPECT_TRUE(log.contains("KquserName player1"));
}

TEST_F(ChannelSignIn, AFirstSignInWithoutAChannelUserMakesAndKeepsAGuestAccount) {
  AccountFixture account;
  ASSERT_TRUE(account.started);
  useAccountService(account.service->port());

  LoginScreen screen;
  VeltoZRUserListener listener(&screen);
  signInThroughStandIn(&screen, &listener);
  ASSERT_EQ(screen.signIns, 1);
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  const std::string guest = settings->getStringForKey(DesktopGameProxy::kUserNameSetting);
  // rfind with position 0 looks only at the start, so this is a prefix test.
  EXPECT_EQ(guest.rfind("guest", 0), 0u);
  EXPECT_TRUE(settings->getBoolForKey(DesktopGameProxy::kGuestSetting));
  const std::string password = CredentialStore::getInstance()->load(DesktopGameProxy::kPasswordKey);
  vserver::AccountRecord stored;
  ASSERT_TRUE(account.service->store().find(guest, &stored));
  // The service keeps a hash, so the password from the client's store is verified against it
  // rather than compared.
  EXPECT_TRUE(vserver::verifyPassword(password, stored.password));
  EXPECT_EQ(KQPool::getInstance()->sdkUserId, std::to_string(stored.id));
  // The password must not end up in the settings through the name. An empty password would fail
  // here too, as it is found at 0.
  EXPECT_EQ(settings->getStringForKey(DesktopGameProxy::kUserNameSetting).find(password), std::string::npos);

  // The next sign-in is the same guest, and the service forgetting it
  // (a new service) makes the stand-in register it again.
  screen.listed = -1;
  signInThroughStandIn(&screen, &listener);
  EXPECT_EQ(screen.signIns, 2);
  // Still one account: the second sign-in used the stored guest instead of registering another.
  EXPECT_EQ(account.service->store().count(), 1);
  AccountFixture fresh;
  ASSERT_TRUE(fresh.started);
  useAccountService(fresh.service->port());
  screen.listed = -1;
  signInThroughStandIn(&screen, &listener);
  EXPECT_EQ(screen.signIns, 3);
  // The new service began without accounts, so finding the old name there shows that the guest was
  // registered again under it.
  EXPECT_TRUE(fresh.service->store().find(guest, &stored));
}

TEST_F(ChannelSignIn, AnUnreachableAccountServiceEndsTheGame) {
  useAccountService(ScriptedPeer::unusedPort());
  engine::UserDefault::getInstance()->setStringForKey(DesktopGameProxy::kUserNameSetting, "player1");
  EXPECT_TRUE(signInEndsTheGame());
  EXPECT_TRUE(log.contains("the account service did not answer"));
}

// Here a user name is set but no guest flag, so a refusal must not be answered by registering, as
// it is for a forgotten guest. The count of 0 at the end checks that.
TEST_F(ChannelSignIn, AWrongChannelPasswordEndsTheGameWithoutMakingAnAccount) {
  AccountFixture account;
  ASSERT_TRUE(account.started);
  useAccountService(account.service->port());
  engine::UserDefault::getInstance()->setStringForKey(DesktopGameProxy::kUserNameSetting, "player1");
  ASSERT_TRUE(CredentialStore::getInstance()->save(DesktopGameProxy::kPasswordKey, "not-registered"));
  EXPECT_TRUE(signInEndsTheGame());
  EXPECT_TRUE(log.contains("refused the sign-in (status 4)"));
  EXPECT_EQ(account.service->store().count(), 0);
}
