#include "Net/Http/NetHttpManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Net/NetSocket/NetUi.h"
#include "Net/support/RecordingNetUi.h"
#include "Net/support/ScriptedPeer.h"
#include "engine/base/Console.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "support/TestEnv.h"

namespace {

NetHttpManager* http() { return NetHttpManager::getInstance(); }

// Points the account settings at a loopback port nobody listens on.
void pointAtClosedPort() {
  engine::UserDefault::getInstance()->setIntegerForKey(NetHttpManager::kPortSetting,
                                                       ScriptedPeer::unusedPort());
}

}  // namespace

TEST(NetHttpManager, SignIsTheMd5OfNamePasswordAndReversedName) {
  // Digests of the texts "abc:pw:cba", "a:pw:a", "abc::cba" and of "中文:x:"
  // followed by the six bytes of "中文" in reverse order.
  struct Case {
    std::string name, password, sign;
  } cases[] = {
      {"abc", "pw", "1f95253fc96df8ffce06f010714fc517"},
      {"a", "pw", "08b5ff16e832484b6294b44fdb77af83"},
      {"abc", "", "20dd71288463fa711152155a6aeedcab"},
      {"中文", "x", "4074199813b47d9655c11aad16c9096a"},
  };
  for (const Case& c : cases) {
    char out[1024];
    ASSERT_TRUE(http()->getMD5Result(c.name, c.password, out, sizeof out)) << c.name;
    EXPECT_EQ(std::string(out), c.sign) << c.name << ":" << c.password;
    char exact[33];
    ASSERT_TRUE(http()->getMD5Result(c.name, c.password, exact, sizeof exact));
    EXPECT_EQ(std::string(exact, 32), c.sign);
    EXPECT_EQ(exact[32], '\0');
  }
}

TEST(NetHttpManager, SignRefusesABufferUnder33Bytes) {
  engine::LogCapture log;
  char out[32];
  std::memset(out, 'Z', sizeof out);
  EXPECT_FALSE(http()->getMD5Result("abc", "pw", out, sizeof out));
  EXPECT_EQ(std::string(out, sizeof out), std::string(32, 'Z'));
  EXPECT_FALSE(http()->getMD5Result("abc", "pw", nullptr, 1024));
  EXPECT_EQ(log.count("33 are needed"), 2u);
}

TEST(NetHttpManager, LoggedBodiesLeaveOutSecretValuesWherever) {
  struct Case {
    std::string body, logged;
  } cases[] = {
      {R"({"status":0,"result":{"sign":"v1.17.abcdef"}})", R"({"status":0,"result":{"sign":"***"}})"},
      {R"({"token" : "t\"ok\\en", "x":1})", R"({"token" : "***", "x":1})"},
      {R"({"password":"p","sign":"s","user":"sign"})", R"({"password":"***","sign":"***","user":"sign"})"},
      {R"({"sign":5,"signs":"kept"})", R"({"sign":5,"signs":"kept"})"},
      {R"(["sign","value"])", R"(["sign","value"])"},
      {R"({"sign":"never closed)", R"({"sign":"***")"},
      {"not json at all", "not json at all"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NetHttpManager::redactSecrets(c.body), c.logged) << c.body;

  engine::LogCapture log;
  engine::network::HttpResponse response;
  response.responseCode = 200;
  response.body = R"({"status":0,"result":{"sign":"v1.17.abcdef"}})";
  EXPECT_EQ(http()->readJsonValue(response), response.body);
  EXPECT_TRUE(log.contains("-------------Http status code:200, Http receive begin:"));
  EXPECT_TRUE(log.contains("len:" + std::to_string(response.body.size()) +
                           ", {\"status\":0,\"result\":{\"sign\":\"***\"}}"));
  EXPECT_TRUE(log.contains("-------------http end"));
  EXPECT_FALSE(log.contains("abcdef"));
}

TEST(NetHttpManager, UrlsComeFromTheSettingsWithHttpsWhereTheSettingSaysSo) {
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  EXPECT_EQ(http()->getBaseUrl(), "http://127.0.0.1:43256");
  EXPECT_EQ(http()->getDeviceId(), 1100100);
  settings->setStringForKey(NetHttpManager::kHostSetting, "accounts.example");
  settings->setIntegerForKey(NetHttpManager::kPortSetting, 8443);
  settings->setBoolForKey(NetHttpManager::kHttpsSetting, true);
  settings->setIntegerForKey(NetHttpManager::kDeviceIdSetting, 42);
  EXPECT_EQ(http()->getBaseUrl(), "https://accounts.example:8443");
  EXPECT_EQ(http()->getDeviceId(), 42);

  // The list request goes to that URL (here refused: nothing listens).
  settings->setStringForKey(NetHttpManager::kHostSetting, "127.0.0.1");
  pointAtClosedPort();
  engine::LogCapture log;
  bool answered = false;
  int code = -1;
  std::string body = "unset";
  http()->doGetServerList([&](int status, const std::string& text) {
    answered = true;
    code = status;
    body = text;
  });
  ASSERT_TRUE(testenv::runFramesUntil([&] { return answered; }));
  EXPECT_TRUE(log.contains("getServerList:" + http()->getBaseUrl() + "/server/info"));
  EXPECT_EQ(http()->getBaseUrl().rfind("https://127.0.0.1:", 0), 0u);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(body, "");
}

TEST(NetHttpManager, NoReplyToLoginOrRegisterShowsTheTipAndNoCallback) {
  pointAtClosedPort();
  RecordingNetUi ui;
  NetUi::setDelegate(&ui);
  engine::LogCapture log;
  int callbacks = 0;
  http()->doLogin("player1", "P@ss w&=%", [&](const std::string&) { ++callbacks; });
  http()->doRegister("player1", "P@ss w&=%", [&](const std::string&) { ++callbacks; });
  ASSERT_TRUE(testenv::runFramesUntil([&] { return ui.tips.size() == 2; }));
  NetUi::setDelegate(nullptr);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(ui.tips, (std::vector<std::string>{"请检查网络连接", "请检查网络连接"}));
  EXPECT_TRUE(log.contains("http login statusCode:0"));
  EXPECT_TRUE(log.contains("http register statusCode:0"));

  // The logged URLs name the user but leave out the password and, for the
  // registration, the sign (a digest of the password).
  char actual[33];
  ASSERT_TRUE(http()->getMD5Result("player1", "P@ss w&=%", actual, sizeof actual));
  EXPECT_TRUE(log.contains("login url:" + http()->getBaseUrl() +
                           "/user/login?username=player1&password=***&deviceid=1100100"));
  EXPECT_TRUE(log.contains("doRegister url:" + http()->getBaseUrl() +
                           "/user/register?username=player1&password=***&deviceid=1100100&sign=***"));
  for (const std::string& line : log.lines()) {
    for (const std::string& secret :
         {std::string("P@ss w&=%"), std::string("P%40ss%20w%26%3D%25"), std::string(actual)}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}
