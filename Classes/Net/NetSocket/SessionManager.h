// The game-server session id: empty at start and after each return to the
// login scene, set from the first reply that carries "result"."sessionid".
// Main thread only.
#pragma once

#include <string>

class SessionManager {
 public:
  static SessionManager* getInstance();
  const std::string& getSessionID() const { return sessionId_; }
  // Keeps the current id when `id` is empty.
  void setSessionID(const std::string& id);
  // Forgets the id (leaving for the login scene).
  void clear() { sessionId_.clear(); }

 private:
  SessionManager() = default;
  std::string sessionId_;
};
