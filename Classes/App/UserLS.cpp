/*
 * Keeps small remembered texts by handing each to one of three stores and reading it back under
 * the same key. The login name and KQUserId go to UserDefault, the password to CredentialStore,
 * and the four store refresh times to LS, under keys held as members of the instance. Nothing is
 * cached here, so a getter asks its store again on each call.
 */
#include "App/UserLS.h"

#include "App/CredentialStore.h"
#include "App/LS.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr const char* kUserName = "username";
constexpr const char* kPassword = "password";
constexpr const char* kKQUserId = "KQUserId";

}  // namespace

UserLS* UserLS::getInstance() {
  // Created on first use and never deleted, so the pointer stays valid until the process ends.
  static UserLS* instance = new UserLS();
  return instance;
}

void UserLS::saveUserName(const std::string& name) {
  engine::UserDefault::getInstance()->setStringForKey(kUserName, name);
}

std::string UserLS::getUserName() { return engine::UserDefault::getInstance()->getStringForKey(kUserName); }

// Callers should look at the result: the credential store's answer is passed straight on, and a
// failed save has no fallback here.
bool UserLS::saveUserPassword(const std::string& password) {
  return CredentialStore::getInstance()->save(kPassword, password);
}

std::string UserLS::getUserPassword() { return CredentialStore::getInstance()->load(kPassword); }

void UserLS::saveKQUserId(const std::string& id) {
  engine::UserDefault::getInstance()->setStringForKey(kKQUserId, id);
}

std::string UserLS::getKQUserId() { return engine::UserDefault::getInstance()->getStringForKey(kKQUserId); }

void UserLS::saveNormalStoreRefTime(const std::string& time) {
  LS::getInstance()->setStringForKey(normalStoreRefTime, time);
}
std::string UserLS::getNormalStroeRefTime() { return LS::getInstance()->getStringForKey(normalStoreRefTime); }
void UserLS::savepvpStoreRefTime(const std::string& time) {
  LS::getInstance()->setStringForKey(pvpStoreRefTime, time);
}
std::string UserLS::getPvpStoreRefTime() { return LS::getInstance()->getStringForKey(pvpStoreRefTime); }
void UserLS::savepveStoreRefTime(const std::string& time) {
  LS::getInstance()->setStringForKey(pveStoreRefTime, time);
}
std::string UserLS::getPveStoreRefTime() { return LS::getInstance()->getStringForKey(pveStoreRefTime); }
void UserLS::savevipStoreRefTime(const std::string& time) {
  LS::getInstance()->setStringForKey(vipStoreRefTime, time);
}
std::string UserLS::getVipStoreRefTime() { return LS::getInstance()->getStringForKey(vipStoreRefTime); }
