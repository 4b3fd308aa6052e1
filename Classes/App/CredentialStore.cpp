/*
 * Keeps text values by key in one JSON file and hands out the store in use. The file store caches
 * nothing: `load` reads the whole file, while `save` and `remove` read it, change one entry and
 * write the whole object back through `writeAll`. An outcome is told by the return value and the
 * log, not by an exception of its own.
 */
#include "App/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <json/json.h>

#include "App/Log.h"
#include "engine/base/JsonText.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/FileUtils.h"

namespace {

// The holder is a function-local static, so it exists however early during start-up it is first
// asked for.
std::unique_ptr<CredentialStore>& installed() {
  static std::unique_ptr<CredentialStore> store;
  return store;
}

// `write` may take fewer bytes than asked, so the loop goes on from `done`. An interrupted call is
// repeated; another error, or a call that takes nothing, ends it with false.
bool writeFully(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

CredentialStore* CredentialStore::getInstance() {
  auto& store = installed();
  if (!store) store = std::make_unique<FileCredentialStore>();
  return store.get();
}

// The previous store is destroyed here, so a pointer obtained earlier from `getInstance` must not
// be used afterwards. After a null, the next `getInstance` builds the file store.
void CredentialStore::setInstance(std::unique_ptr<CredentialStore> store) { installed() = std::move(store); }

FileCredentialStore::FileCredentialStore()
    : path_(engine::FileUtils::getInstance()->getWritablePath() + "credentials") {}

// `out` is set to an empty object first and replaced only after a successful parse, so callers
// that ignore a false result still hold an object they can work on.
bool FileCredentialStore::readAll(Json::Value* out) const {
  *out = Json::Value(Json::objectValue);
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, which ends
  // as false rather than as "nothing stored".
  int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;  // no file yet: nothing stored
  std::string text;
  char buffer[4096];
  ssize_t n;
  // The loop ends with `n` at 0 for the end of the file, or below 0 for an error other than an
  // interruption; the check after the close relies on that.
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (n < 0) {
    Log::autoLog("credential store: cannot read %s: %s", path_.c_str(), std::strerror(errno));
    return false;
  }
  Json::Value parsed;
  if (!engine::json::parse(text, &parsed, nullptr) || !parsed.isObject()) {
    Log::autoLog("credential store: %s is damaged; its entries are ignored", path_.c_str());
    return false;
  }
  *out = std::move(parsed);
  return true;
}

bool FileCredentialStore::writeAll(const Json::Value& all) const {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  const std::string text = Json::writeString(builder, all);
  // The new contents go to a fresh file created owner-only, then replace the
  // old one in a single rename, so a crash leaves either version whole.
  const std::string temp = path_ + ".tmp";
  ::unlink(temp.c_str());
  // The mode applies only to a file that this call creates. O_EXCL guarantees that: the open fails
  // if the name exists again after the unlink.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    Log::autoLog("credential store: cannot create %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  // The data is flushed before the rename, so the final name does not come to point at contents
  // still waiting to be written.
  bool ok = writeFully(fd, text) && ::fsync(fd) == 0;
  // `close` stands on the left of && so that the descriptor is released even when the write has
  // failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
    Log::autoLog("credential store: cannot write %s: %s", path_.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool FileCredentialStore::save(const std::string& key, const std::string& value) {
  Json::Value all;
  readAll(&all);  // a damaged file is replaced by the new contents
  all[key] = value;
  if (!writeAll(all)) {
    Log::autoLog("credential store: \"%s\" not saved", key.c_str());
    return false;
  }
  return true;
}

std::string FileCredentialStore::load(const std::string& key) {
  Json::Value all;
  if (!readAll(&all)) return std::string();
  // Indexing an absent key adds a null member, but only to this local copy. Null and other
  // non-text values come back as an empty string.
  const Json::Value& value = all[key];
  return value.isString() ? value.asString() : std::string();
}

bool FileCredentialStore::remove(const std::string& key) {
  Json::Value all;
  readAll(&all);
  // A key that is not among the entries read counts as removed, and the file is not rewritten.
  if (!all.isMember(key)) return true;
  all.removeMember(key);
  return writeAll(all);
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetCredentialStore("CredentialStore",
                                                            engine::ProcessReset::Stage::Settings,
                                                            [] { CredentialStore::setInstance(nullptr); });
}  // namespace
