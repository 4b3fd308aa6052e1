/*
 * Holds one session id for the process in a lazily created object that is never deleted.
 */
#include "Net/NetSocket/SessionManager.h"

#include "engine/base/ProcessReset.h"

SessionManager* SessionManager::getInstance() {
  static SessionManager* instance = new SessionManager();
  return instance;
}

// An empty id is ignored, so only clear() can empty the stored one.
void SessionManager::setSessionID(const std::string& id) {
  if (!id.empty()) sessionId_ = id;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Registers the reset during static initialisation, before main() runs.
const engine::ProcessReset::Registrar kResetSessionManager("SessionManager",
                                                           engine::ProcessReset::Stage::Transport,
                                                           [] { SessionManager::getInstance()->clear(); });
}  // namespace
