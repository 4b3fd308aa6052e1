/*
 * Exercises the socket transport end to end against a scripted peer on the loopback address. A
 * probe builds a request, NetManager queues it, and the dispatcher's update() at the end of a
 * frame starts a worker that sends it. The peer's reply then waits in the dispatcher until a later
 * update() passes it to a handler, which records the tag in the fixture's list. The managers are
 * singletons, so each test has to set the port of its own peer before anything is sent.
 */
#include "Net/NetSocket/NetManager.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>
#include <rapidjson/document.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/support/ScriptedPeer.h"
#include "engine/base/Console.h"
#include "engine/platform/UserDefault.h"

namespace {

// Records which replies the dispatcher applied, in order.
class EchoHandler : public NetHandler {
 public:
  // The vector is borrowed, not owned: it must outlive every dispatch to this handler.
  EchoHandler(std::string name, std::vector<std::string>* seen) : name_(std::move(name)), seen_(seen) {}
  std::string getName() const override { return name_; }
  bool execute(const std::string&, int, const rapidjson::Value& result, const std::string&) override {
    // The order of the checks matters, because rapidjson's HasMember needs an object and its
    // operator[] needs an existing member. A reply without a string tag is recorded as "?", so it
    // still counts as dispatched.
    seen_->push_back(result.IsObject() && result.HasMember("tag") && result["tag"].IsString()
                         ? result["tag"].GetString()
                         : "?");
    return true;
  }

 private:
  std::string name_;
  std::vector<std::string>* seen_;
};

// A request that names its action.
class NetProbe : public NetBase {
 public:
  explicit NetProbe(std::string name) : name_(std::move(name)) {}
  // The name ends up in the request's "action" field, which echo() copies into the reply, so a
  // probe's answer reaches the EchoHandler registered under the same name.
  std::string getName() const override { return name_; }
  void doProbe(const std::string& tag) {
    addParam("tag", tag);
    // A marker value: the first test looks for it in the sent request and requires that no log
    // line contains it.
    addParam("password", std::string("do-not-log-me"));
    // This only queues the request; it leaves when the dispatcher's update() runs.
    sendRequest();
  }

 private:
  std::string name_;
};

// Answers every request with its own action and tag.
std::vector<uint8_t> echo(const std::string& request) {
  Json::Value parsed;
  std::istringstream in(request);
  Json::parseFromStream(Json::CharReaderBuilder(), in, &parsed, nullptr);
  Json::Value reply;
  // The copied action selects the handler, and the copied tag below tells the test which request
  // was answered.
  reply["action"] = parsed["action"];
  reply["status"] = 0;
  reply["result"]["tag"] = parsed["tag"];
  // Wraps the JSON text in the binary frame the client expects; the broken-frame test damages the
  // output of this same helper.
  return ScriptedPeer::reply(Json::writeString(Json::StreamWriterBuilder(), reply));
}

// Registers handlers for both probe names and points the client at the loopback address. The port
// is left to each test, because it is known only once that test's peer exists.
class NetTransport : public ::testing::Test {
 protected:
  void SetUp() override {
    NetHandlerManager::getInstance()->addHandler(new EchoHandler("probe.a", &seen));
    NetHandlerManager::getInstance()->addHandler(new EchoHandler("probe.b", &seen));
    NetManager::getInstance()->setServerHost("127.0.0.1");
  }
  // A worker may still be running when the test body ends. Waiting here, up to 15 seconds, lets it
  // finish before log and seen are destroyed.
  void TearDown() override { EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000)); }

  engine::LogCapture log;
  std::vector<std::string> seen;
};

}  // namespace

TEST_F(NetTransport, ReplyIsDispatchedOnTheFrameAfterItArrives) {
  ScriptedPeer peer(echo);
  NetManager::getInstance()->setServerPort(peer.port());
  NetProbe("probe.a").doProbe("first");
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 1u);
  EXPECT_FALSE(NetManager::getInstance()->isRequestInFlight())
      << "nothing leaves before the end of the frame";
  NetHandlerManager::getInstance()->update(0);  // end of frame: the worker starts
  EXPECT_TRUE(NetManager::getInstance()->isRequestInFlight());
  // Wait until the reply is waiting in the dispatcher, without running a frame.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Polls without calling update(), so the reply can arrive but cannot be dispatched. The deadline
  // keeps a lost reply from hanging the test; the comparison of seen further down then fails
  // instead.
  while (NetHandlerManager::getInstance()->pendingReplyCount() == 0 &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The reply has arrived, yet no handler has run: dispatch happens only inside update().
  EXPECT_TRUE(seen.empty());
  NetHandlerManager::getInstance()->update(0);
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
  EXPECT_FALSE(NetManager::getInstance()->isRequestInFlight());

  // Must be an ASSERT, since the next line reads the first element.
  ASSERT_EQ(peer.requestCount(), 1u);
  const std::string sent = peer.requests()[0];
  // The spaces around the colon are part of the match, so this depends on how the JSON writer
  // formats its output.
  EXPECT_NE(sent.find("\"action\" : \"probe.a\""), std::string::npos) << sent;
  EXPECT_NE(sent.find("\"version\" : \"1.2729\""), std::string::npos) << sent;
  EXPECT_NE(sent.find("do-not-log-me"), std::string::npos) << "the wire carries the password";
  // Proves that the request was logged at all; without it, the loop below would also pass on an
  // empty log.
  EXPECT_TRUE(log.contains("send value:"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("do-not-log-me"), std::string::npos) << line;
}

TEST_F(NetTransport, TwoRequestsQueuedInOneFrameLeaveOneAfterTheOther) {
  // Atomic because the peer's callback reads it on another thread while the test writes it.
  // Declared before the peer, so it is destroyed after it.
  std::atomic<bool> holdFirst{true};
  // Only probe.a is held back. If probe.b left early it would be counted at once, and the request
  // count below would be 2.
  ScriptedPeer peer([&](const std::string& request) {
    if (request.find("probe.a") != std::string::npos) {
      while (holdFirst) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return echo(request);
  });
  NetManager::getInstance()->setServerPort(peer.port());
  NetProbe("probe.a").doProbe("one");
  NetProbe("probe.b").doProbe("two");
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 2u);
  ASSERT_TRUE(runFramesUntil([&] { return peer.requestCount() == 1; }));
  // While the first reply is held back, the second request stays queued.
  for (int i = 0; i < 10; ++i) {
    // Ten frames, at least 50 ms in all, give the second request every chance to leave too early.
    NetHandlerManager::getInstance()->update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(peer.requestCount(), 1u);
  // Of the two queued requests one has left, so one remains.
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 1u);
  holdFirst = false;
  ASSERT_TRUE(runFramesUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(peer.requestCount(), 2u);
}

TEST_F(NetTransport, UnreachableServerStallsTheQueueUntilARetriedRequestIsAnswered) {
  // A port without a listener makes the connection fail; the same number is used later to bring
  // the server up where the client already looks.
  const int port = ScriptedPeer::unusedPort();
  NetManager::getInstance()->setServerPort(port);
  NetProbe("probe.a").doProbe("lost");
  NetProbe("probe.b").doProbe("waiting");
  ASSERT_TRUE(runFramesUntil([&] { return log.contains("NetManager connect failed!"); }));
  EXPECT_TRUE(log.contains("socketRequest occored err! The type is 3"));
  // Further frames change nothing: there is no automatic retry, and the queue does not skip the
  // failed request.
  for (int i = 0; i < 5; ++i) NetHandlerManager::getInstance()->update(0);
  // The failed request still counts as in flight, and that is what keeps "waiting" in the queue.
  EXPECT_TRUE(NetManager::getInstance()->isRequestInFlight());
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 1u);
  EXPECT_TRUE(seen.empty());

  // The server comes up; the retry resends the most recently built request.
  ScriptedPeer peer(echo, port);
  NetMask::getInstance()->retry();
  ASSERT_TRUE(runFramesUntil([&] { return seen.size() == 2; }));
  // "waiting" was built last, so the retry sends it in place of "lost". Its reply frees the queue,
  // and the queued "waiting" then goes out as well. The tag therefore appears twice and "lost"
  // never does.
  EXPECT_EQ(seen, (std::vector<std::string>{"waiting", "waiting"}));
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 0u);
}

TEST_F(NetTransport, BrokenReplyFramesAreNeverDispatched) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    std::vector<uint8_t> (*bytes)();
    // Tells at which stage the frame is refused: the "Connection closed, header" line for a bad
    // header, "real dataLen:-1" for a bad body.
    const char* logLine;
  };
  // The frames start with two big-endian 32-bit fields, the second being the text length. In the
  // "below 12" row the first field says 11 and exactly eleven bytes follow it, so the data is
  // complete and the length itself is what is wrong.
  const Case cases[] = {
      {"length 0xFFFFFFFF and no body",
       [] { return std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 10}; }, "Connection closed, header"},
      {"length below 12", [] { return std::vector<uint8_t>{0, 0, 0, 11, 0, 0, 0, 10, 1, 2, 3, 4, 5, 6, 7}; },
       "Connection closed, header"},
      {"text length beyond the bound",
       [] {
         auto f = ScriptedPeer::reply(R"({"action":"probe.a"})");
         // One above the limit, the smallest value that must be refused.
         Frame::putBigEndian(f.data() + 4, Frame::kDefaultMaxBytes + 1);
         return f;
       },
       "Connection closed, header"},
      {"header cut short",
       [] {
         // Fewer than four bytes, so not even the first field is complete.
         return std::vector<uint8_t>{0, 0, 0};
       },
       "Connection closed, header"},
      {"body cut short, then closed",
       [] {
         auto f = ScriptedPeer::reply(R"({"action":"probe.a","result":{"tag":"x"}})");
         // The header still announces the full size, so the client meets the close five bytes
         // early.
         f.resize(f.size() - 5);
         return f;
       },
       "real dataLen:-1"},
      {"one payload bit flipped",
       [] {
         auto f = ScriptedPeer::reply(R"({"action":"probe.a","result":{"tag":"x"}})");
         // The frame's size and both length fields stay correct, so the refusal has to come from
         // the content.
         f[f.size() - 4] ^= 0x01;
         return f;
       },
       "real dataLen:-1"},
      {"text longer than its length field",
       [] {
         auto f = ScriptedPeer::reply(R"({"action":"probe.a","result":{"tag":"x"}})");
         // The field claims 10 while the text has 41 characters.
         Frame::putBigEndian(f.data() + 4, 10);
         return f;
       },
       "real dataLen:-1"},
  };
  for (const auto& c : cases) {
    // Several cases expect the same log line, so one left over from an earlier case would hide a
    // failure.
    log.clear();
    // Built before the peer, whose callback refers to it, so it also outlives the peer.
    auto bytes = c.bytes();
    ScriptedPeer peer([&](const std::string&) { return bytes; });
    NetManager::getInstance()->setServerPort(peer.port());
    NetManager::getInstance()->forceSend("{\"action\":\"probe.a\"}");
    ASSERT_TRUE(runFramesUntil([&] { return NetManager::getInstance()->activeWorkerCount() == 0; }))
        << c.what;
    // One more frame after the worker has ended, so that a reply wrongly left in the dispatcher
    // would show up in seen.
    NetHandlerManager::getInstance()->update(0);
    EXPECT_TRUE(log.contains(c.logLine)) << c.what;
    EXPECT_TRUE(seen.empty()) << c.what;
  }
}

TEST(NetManagerSettings, FrameConstantsComeFromTheSettingsStoreWithTheSharedDefaults) {
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  NetManager* net = NetManager::getInstance();
  // The transport is put back before the settings are emptied between two
  // tests: the keys written here go again, and the defaults are reloaded,
  // so that the next test's frames are the servers' own.
  struct Restore {
    // A destructor does this so that it also runs when the ASSERT below leaves the test early. The
    // keys have to be deleted before the reload, or the test's values would be read again.
    ~Restore() {
      engine::UserDefault* s = engine::UserDefault::getInstance();
      for (const char* key : {NetManager::kFrameKeySetting, NetManager::kFrameCheckMaskSetting,
                              NetManager::kFrameMaxBytesSetting})
        s->deleteValueForKey(key);
      NetManager::getInstance()->loadFrameSettings();
    }
  } restore;
  net->loadFrameSettings();
  EXPECT_EQ(net->getFrameKeys().requestKey, Frame::kDefaultRequestKey);
  EXPECT_EQ(net->getFrameKeys().checkMask, Frame::kDefaultCheckMask);
  EXPECT_EQ(net->getFrameKeys().maxBytes, Frame::kDefaultMaxBytes);
  // The value is above the int range and is stored as -1582119980; loading must give back the same
  // 32 bits as unsigned.
  settings->setIntegerForKey(NetManager::kFrameKeySetting, static_cast<int>(0xA1B2C3D4u));
  settings->setIntegerForKey(NetManager::kFrameCheckMaskSetting, 12345);
  settings->setIntegerForKey(NetManager::kFrameMaxBytesSetting, 4096);
  net->loadFrameSettings();
  EXPECT_EQ(net->getFrameKeys().requestKey, 0xA1B2C3D4u);
  EXPECT_EQ(net->getFrameKeys().checkMask, 12345u);
  EXPECT_EQ(net->getFrameKeys().maxBytes, 4096u);
  std::vector<uint8_t> frame;
  ASSERT_EQ(net->encryptMessage("{}", 2, &frame, net->getFrameKeys().requestKey), 0);
  // In a request, bytes 4 to 7 hold the request key, where a reply has its text length. Finding
  // the new key there shows that the loaded setting reaches the frame.
  EXPECT_EQ(Frame::getBigEndian(frame.data() + 4), 0xA1B2C3D4u);
}
