// The reply dispatcher. Workers hand decoded reply texts to activeHanlder,
// which parses them once and keeps the first reply per action name under
// g_netHandlerLock; every frame, update applies the kept replies on the main
// thread in action-name order (session id, overlay, transport, then the
// handler and the screen's callbacks or the error path) and lets the
// transport start the next queued request. Process-wide singleton engine
// node: its update is scheduled on the engine scheduler every frame
// (priority 0) from creation, and the shell installs it as the director's
// notification node so it runs whatever scene is shown.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Net/NetSocket/NetHandler.h"
#include "engine/core/Node.h"

extern std::mutex g_netHandlerLock;

class NetHandlerManager : public engine::Node {
 public:
  static NetHandlerManager* getInstance();

  // Registers the handler of every action (RegisterHandler) and schedules
  // the dispatch on the engine once per frame.
  void registerHandler();
  // Takes ownership; a handler with an empty name is refused (and deleted).
  // A second handler for a name replaces the first.
  void addHandler(NetHandler* handler);
  NetHandler* getHandler(const std::string& name) const;
  size_t getHandlerCount() const { return handlers_.size(); }

  // Worker thread: one call per reply text.
  void activeHanlder(const char* text);
  // The reply reader: strict JSON with valid UTF-8 strings, any nesting
  // (iterative). False, logged, when the text is not such JSON.
  static bool parseReplyText(const char* text, rapidjson::Document* doc);
  // Main thread, once per frame.
  void update(float dt) override;
  // Schedules update on the director's scheduler (again after a director
  // reset dropped every schedule).
  void scheduleOnEngine();
  // Shows the tip of a server error code; true only for code 5 (back to
  // the login scene).
  bool printErrLog(int status);
  // The tip text of a status code.
  static const char* errorTipText(int status);

  size_t pendingReplyCount() const;
  // Forgets every installed callback (leaving for the login scene).
  void clearAllCallbacks();
  // Back to the state at creation: no handler, no waiting reply, scheduled
  // on the director.
  void reset();

  // Parse-stack capacity of reply parsing, in bytes.
  static constexpr size_t kParseStackCapacity = 1024;

 private:
  NetHandlerManager();
  struct PendingReply;

  std::map<std::string, std::unique_ptr<NetHandler>> handlers_;
  std::map<std::string, std::unique_ptr<PendingReply>> pending_;  // guarded by g_netHandlerLock
};
