// The thin bridge to the host application's Java side: the storage helper
// and the analytics hooks on the main activity. Calls go through a
// `JavaBridge`, which the host installs; a class or method the bridge cannot
// find makes the call a no-op returning false or empty text. Without a host
// (desktop, tests) the desktop bridge answers "no external storage" and
// writes every analytics call to the log. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Static-method calls on the host's Java side, by class, method and JNI
// signature. Implementations return nullopt-like results (false / empty)
// when the class or method does not exist.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  // "()Z" methods; false when the method is missing.
  virtual bool callStaticBoolean(const std::string& cls, const std::string& method,
                                 const std::string& signature) = 0;
  // "()Ljava/lang/String;" methods; empty when the method is missing.
  virtual std::string callStaticString(const std::string& cls, const std::string& method,
                                       const std::string& signature) = 0;
  // "(I)V" / "(II)V" / "()V" methods with integer arguments.
  virtual void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                              const std::vector<int>& args) = 0;
};

// Desktop stand-in: the storage helper does not exist (so storage falls back
// to the writable path); void calls are logged as
// "host call <class>.<method><signature> args=<a,b>".
class DesktopJavaBridge : public JavaBridge {
 public:
  bool callStaticBoolean(const std::string& cls, const std::string& method,
                         const std::string& signature) override;
  std::string callStaticString(const std::string& cls, const std::string& method,
                               const std::string& signature) override;
  void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                      const std::vector<int>& args) override;
};

class HostBridge {
 public:
  static constexpr const char* kHelperClass = "org/velto/lib/VeltoHelper";
  static constexpr const char* kMainActivityClass = "org/velto/game/VeltoActivity";

  // The bridge in use (the desktop one until the host installs another).
  static JavaBridge* getJavaBridge();
  // Installs `bridge` (null restores the desktop bridge).
  static void setJavaBridge(std::unique_ptr<JavaBridge> bridge);

  static bool isSDCardExist();
  static std::string getSDCardPath();
  // Sent right after a start-battle request leaves.
  static void startLevel(int levelId);
  // "finishLevel" when won, else "failLevel".
  static void finishLevel(int levelId, bool won);
  static void onPveStart(int stage);
  // result 1 = won, 0 = lost.
  static void onPveEnd(int stage, int result);
  static void onCloseGame();
};
