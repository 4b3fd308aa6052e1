/*
 * Checks what HostBridge hands to the Java side and what it does without one. The first test
 * installs a recording bridge, makes a run of host calls and compares the recorded class, method,
 * signature and arguments with a table in call order. The second installs no bridge and expects
 * the desktop answers, with the analytics calls written to the log. The installed bridge is static
 * state, so a guard removes it when the first test ends, and the second test depends on that.
 */
#include "Platform/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Console.h"

namespace {

struct Call {
  std::string cls, method, signature;
  std::vector<int> args;
};

class RecordingBridge : public JavaBridge {
 public:
  explicit RecordingBridge(std::vector<Call>* calls) : calls_(calls) {}
  bool callStaticBoolean(const std::string& cls, const std::string& method, const std::string& sig) override {
    calls_->push_back({cls, method, sig, {}});
    return true;
  }
  std::string callStaticString(const std::string& cls, const std::string& method,
                               const std::string& sig) override {
    calls_->push_back({cls, method, sig, {}});
    return "/sdcard";
  }
  void callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                      const std::vector<int>& args) override {
    calls_->push_back({cls, method, sig, args});
  }

 private:
  // Not owned. HostBridge takes the recorder itself, so the test reads the calls through its own
  // vector, which has to stay alive while calls are made.
  std::vector<Call>* calls_;
};

// Being a destructor, this also runs when an ASSERT returns early, so the recorder with its
// pointer to the test's vector does not stay installed.
struct BridgeGuard {
  ~BridgeGuard() { HostBridge::setJavaBridge(nullptr); }
};

}  // namespace

TEST(HostBridge, CallsTheHostMethodsByClassNameAndSignature) {
  BridgeGuard guard;
  std::vector<Call> calls;
  HostBridge::setJavaBridge(std::make_unique<RecordingBridge>(&calls));

  EXPECT_TRUE(HostBridge::isSDCardExist());
  EXPECT_EQ(HostBridge::getSDCardPath(), "/sdcard");
  HostBridge::startLevel(101);
  HostBridge::finishLevel(101, true);
  // The flag picks the host method: true is recorded as finishLevel with 101, false as failLevel
  // with 102.
  HostBridge::finishLevel(102, false);
  HostBridge::onPveStart(3);
  HostBridge::onPveEnd(3, 1);
  HostBridge::onCloseGame();

  const std::string helper = "org/velto/lib/VeltoHelper";
  const std::string main = HostBridge::kMainActivityClass;
  const std::vector<Call> expected = {
      {helper, "isSDCardExist", "()Z", {}}, {helper, "getSDCardPath", "()Ljava/lang/String;", {}},
      {main, "startLevel", "(I)V", {101}},  {main, "finishLevel", "(I)V", {101}},
      {main, "failLevel", "(I)V", {102}},   {main, "onPVEBegin", "(I)V", {3}},
      {main, "onPVEEnd", "(II)V", {3, 1}},  {main, "onExitGame", "()V", {}},
  };
  // Has to stop the test on a mismatch, because the loop indexes both vectors by the expected
  // size.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(calls[i].cls, expected[i].cls) << i;
    EXPECT_EQ(calls[i].method, expected[i].method) << i;
    EXPECT_EQ(calls[i].signature, expected[i].signature) << i;
    EXPECT_EQ(calls[i].args, expected[i].args) << i;
  }
}

TEST(HostBridge, DesktopHasNoExternalStorageAndLogsAnalyticsCalls) {
  engine::LogCapture capture;
  EXPECT_FALSE(HostBridge::isSDCardExist());
  EXPECT_EQ(HostBridge::getSDCardPath(), "");
  HostBridge::finishLevel(7, false);
  HostBridge::onPveEnd(15, 0);
  EXPECT_TRUE(capture.contains("failLevel(I)V args=7"));
  EXPECT_TRUE(capture.contains("onPVEEnd(II)V args=15,0"));
}
