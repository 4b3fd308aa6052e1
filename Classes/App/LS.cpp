/*
 * Puts the account prefix before each key and passes the call on to the engine's settings store.
 * The prefix is read at every call, so changing it redirects later reads and writes at once, while
 * entries already written stay under the old one. With prefix "bob", key "sound" is stored as
 * "bobsound".
 */
#include "App/LS.h"

#include "engine/base/ProcessReset.h"
#include "engine/platform/UserDefault.h"

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

LS* LS::getInstance() {
  static LS* instance = new LS();
  return instance;
}

void LS::setStringForKey(const std::string& key, const std::string& value) {
  store()->setStringForKey(scoped(key), value);
  // Each setter flushes by itself, so setting many keys in a row flushes once per key.
  store()->flush();
}

void LS::setBoolForKey(const std::string& key, bool value) {
  store()->setBoolForKey(scoped(key), value);
  store()->flush();
}

void LS::setDataForKey(const std::string& key, const Data& value) {
  store()->setDataForKey(scoped(key), value);
  store()->flush();
}

void LS::setDoubleForKey(const std::string& key, double value) {
  store()->setDoubleForKey(scoped(key), value);
  store()->flush();
}

void LS::setFloatForKey(const std::string& key, float value) {
  store()->setFloatForKey(scoped(key), value);
  store()->flush();
}

void LS::setIntegerForKey(const std::string& key, int value) {
  store()->setIntegerForKey(scoped(key), value);
  store()->flush();
}

// The default is given here, so a missing key cannot be told from a stored false.
bool LS::getBoolForKey(const std::string& key) { return store()->getBoolForKey(scoped(key), false); }
int LS::getIntegerForKey(const std::string& key) { return store()->getIntegerForKey(scoped(key), 0); }
float LS::getFloatForKey(const std::string& key) { return store()->getFloatForKey(scoped(key), 0.f); }
double LS::getDoubleForKey(const std::string& key) { return store()->getDoubleForKey(scoped(key), 0.0); }
std::string LS::getStringForKey(const std::string& key) { return store()->getStringForKey(scoped(key)); }
LS::Data LS::getDataForKey(const std::string& key) { return store()->getDataForKey(scoped(key)); }

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Only the prefix is cleared; stored entries are not touched here.
const engine::ProcessReset::Registrar kResetLS("LS", engine::ProcessReset::Stage::State,
                                               [] { LS::getInstance()->prefix.clear(); });
}  // namespace
