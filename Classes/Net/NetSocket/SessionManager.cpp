#include "Net/NetSocket/SessionManager.h"

SessionManager* SessionManager::getInstance() {
  static SessionManager* instance = new SessionManager();
  return instance;
}

void SessionManager::setSessionID(const std::string& id) {
  if (!id.empty()) sessionId_ = id;
}
