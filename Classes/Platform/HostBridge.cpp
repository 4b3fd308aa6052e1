/*
 * Sends each call for the Java side through one process-wide slot, which holds the desktop bridge
 * until setJavaBridge replaces it. The HostBridge functions keep no state: each one picks a class,
 * method and JNI signature and passes them to whichever bridge is in the slot at that moment. The
 * signature must match the argument list, because nothing here compares the two.
 */
#include "Platform/HostBridge.h"

#include "App/Log.h"

namespace {

// Built on first use and never left null, so callers use getJavaBridge() without a check.
std::unique_ptr<JavaBridge>& bridgeSlot() {
  static std::unique_ptr<JavaBridge> bridge = std::make_unique<DesktopJavaBridge>();
  return bridge;
}

}  // namespace

bool DesktopJavaBridge::callStaticBoolean(const std::string&, const std::string&, const std::string&) {
  return false;
}

std::string DesktopJavaBridge::callStaticString(const std::string&, const std::string&, const std::string&) {
  return std::string();
}

void DesktopJavaBridge::callStaticVoid(const std::string& cls, const std::string& method,
                                       const std::string& signature, const std::vector<int>& args) {
  std::string list;
  // {3, 1} is logged as "3,1"; an empty vector gives empty text, as for onCloseGame.
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) list += ",";
    list += std::to_string(args[i]);
  }
  Log::autoLog("host call %s.%s%s args=%s", cls.c_str(), method.c_str(), signature.c_str(), list.c_str());
}

JavaBridge* HostBridge::getJavaBridge() { return bridgeSlot().get(); }

void HostBridge::setJavaBridge(std::unique_ptr<JavaBridge> bridge) {
  // The assignment destroys the previous bridge, so a pointer kept from getJavaBridge() is invalid
  // afterwards.
  bridgeSlot() = bridge ? std::move(bridge) : std::make_unique<DesktopJavaBridge>();
}

bool HostBridge::isSDCardExist() {
  return getJavaBridge()->callStaticBoolean(kHelperClass, "isSDCardExist", "()Z");
}

std::string HostBridge::getSDCardPath() {
  return getJavaBridge()->callStaticString(kHelperClass, "getSDCardPath", "()Ljava/lang/String;");
}

void HostBridge::startLevel(int levelId) {
  getJavaBridge()->callStaticVoid(kMainActivityClass, "startLevel", "(I)V", {levelId});
}

void HostBridge::finishLevel(int levelId, bool won) {
  getJavaBridge()->callStaticVoid(kMainActivityClass, won ? "finishLevel" : "failLevel", "(I)V", {levelId});
}

void HostBridge::onPveStart(int stage) {
  getJavaBridge()->callStaticVoid(kMainActivityClass, "onPVEBegin", "(I)V", {stage});
}

void HostBridge::onPveEnd(int stage, int result) {
  getJavaBridge()->callStaticVoid(kMainActivityClass, "onPVEEnd", "(II)V", {stage, result});
}

void HostBridge::onCloseGame() {
  getJavaBridge()->callStaticVoid(kMainActivityClass, "onExitGame", "()V", {});
}
