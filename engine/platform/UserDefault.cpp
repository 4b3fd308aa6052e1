/*
 * Keeps typed settings in memory and stores them as one JSON file. The first access loads the
 * file; getters and setters then work on values_, and flush() writes the whole set back when
 * dirty_ is set or the file is missing. A file that cannot be understood is moved aside and the
 * store begins empty, so getters return their caller's default. Saving goes through a temporary
 * file and a rename, which keeps the old file whole until the new one is complete. The private
 * helpers do not lock; they rely on the calling public method holding mutex_.
 */
#include "engine/platform/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <json/json.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <variant>

#include "engine/base/Console.h"
#include "engine/base/JsonText.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Stored with the type it was set with; readers convert.
struct UserDefault::Value {
  std::variant<bool, int, double, std::string, Data> v;
};

namespace {

constexpr const char* kFormat = "velto-settings";
constexpr int kVersion = 1;

std::string encodeBase64(const UserDefault::Data& data) {
  if (data.empty()) return std::string();
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock() appends: 4 bytes need 4 * 2 + 1 = 9. The resize below drops the NUL again.
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                          static_cast<int>(data.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

bool decodeBase64(const std::string& text, UserDefault::Data* out) {
  out->clear();
  if (text.empty()) return true;
  if (text.size() % 4 != 0) return false;
  // Room for the full output, since EVP_DecodeBlock() writes three bytes for each four characters,
  // padding included.
  out->resize(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out->data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return false;
  size_t len = static_cast<size_t>(n);
  // EVP_DecodeBlock counts the padding as data.
  if (text.size() >= 1 && text[text.size() - 1] == '=') --len;
  if (text.size() >= 2 && text[text.size() - 2] == '=') --len;
  // TQ== is decoded as 3 bytes and loses one for each padding sign, which leaves 1.
  out->resize(len);
  return true;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write() may take only part of the text, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Temporary files left by a process killed during a save.
void removeStaleTemporaries(const std::string& path) {
  std::string folder = folderOf(path);
  // When there is no slash, npos + 1 wraps to 0 and the whole path serves as the name.
  std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp-";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
      ::unlink((folder + "/" + entry->d_name).c_str());
    }
  }
  ::closedir(dir);
}

// Removes every "<file>.corrupt-*" beside `path` except `keep`.
void removeOlderQuarantines(const std::string& path, const std::string& keep) {
  std::string folder = folderOf(path);
  std::string prefix = path.substr(path.rfind('/') + 1) + ".corrupt-";
  std::string kept = keep.substr(keep.rfind('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0 && kept != entry->d_name) {
      ::unlink((folder + "/" + entry->d_name).c_str());
    }
  }
  ::closedir(dir);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
  static UserDefault* instance = new UserDefault();
  return instance;
}

UserDefault::UserDefault() = default;
// Defined here because destroying the stored values needs the complete Value type.
UserDefault::~UserDefault() = default;

std::string UserDefault::getFilePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : path_;
}

void UserDefault::setFilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  path_ = path;
  // Forces a fresh load, which clears values_ and dirty_; changes not flushed before the switch
  // are lost.
  loaded_ = false;
  ensureLoaded();
}

void UserDefault::reload() {
  std::lock_guard<std::mutex> lock(mutex_);
  loaded_ = false;
  ensureLoaded();
}

void UserDefault::ensureLoaded() {
  if (loaded_) return;
  // Set before load(), so a file that fails to load is not tried again at each access; the store
  // carries on from empty.
  loaded_ = true;
  dirty_ = false;
  values_.clear();
  load();
}

void UserDefault::load() {
  std::string path = path_.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : path_;
  removeStaleTemporaries(path);
  if (!FileUtils::exists(path)) return;  // first run
  struct stat info {};
  // The size is checked first so that a huge file is not pulled into memory.
  if (::stat(path.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
    // Not read, and too big to keep aside: no settings file grows this large.
    if (::unlink(path.c_str()) == 0) {
      log("UserDefault: settings file %s holds %lld bytes, beyond %llu; removed unread; starting from "
          "defaults",
          path.c_str(), static_cast<long long>(info.st_size), static_cast<unsigned long long>(kMaxFileBytes));
    } else {
      log("UserDefault: settings file %s holds %lld bytes, beyond %llu; cannot remove it: %s; starting from "
          "defaults",
          path.c_str(), static_cast<long long>(info.st_size), static_cast<unsigned long long>(kMaxFileBytes),
          std::strerror(errno));
    }
    return;
  }
  auto text = FileUtils::readFile(path);
  if (!text) {
    log("UserDefault: cannot read %s; starting from defaults", path.c_str());
    return;
  }
  if (text->empty()) {
    quarantine("empty file");
    return;
  }
  // The file is one object of values; deeper nesting means it is not ours.
  json::ParseOptions options;
  options.maxDepth = 16;
  // A repeated key fails the parse, so neither of its values is silently preferred.
  options.rejectDupKeys = true;
  Json::Value root;
  std::string errors;
  if (!json::parse(*text, &root, &errors, options)) {
    quarantine(errors);
    return;
  }
  // isObject() has to come first, because JsonCpp refuses to look up a key in an array or a plain
  // value.
  if (!root.isObject() || root["format"] != kFormat || !root["values"].isObject()) {
    quarantine("not a settings file");
    return;
  }
  const Json::Value& values = root["values"];
  for (const auto& key : values.getMemberNames()) {
    const Json::Value& entry = values[key];
    auto value = std::make_unique<Value>();
    if (entry.isBool()) {
      value->v = entry.asBool();
    } else if ((entry.type() == Json::intValue || entry.type() == Json::uintValue) && entry.isInt()) {
      // The test on type() matters: isInt() alone also accepts a real such as 2.0 and would turn a
      // stored double into an int.
      value->v = entry.asInt();
    } else if (entry.isNumeric()) {  // reals, and integers beyond 32 bits
      value->v = entry.asDouble();
    } else if (entry.isString()) {
      value->v = entry.asString();
    } else if (entry.isObject() && entry["data"].isString()) {
      Data data;
      if (!decodeBase64(entry["data"].asString(), &data)) {
        log("UserDefault: key \"%s\" holds a broken blob; dropped", key.c_str());
        // Only this entry is skipped. dirty_ stays false, so the file keeps the entry until a
        // later save rewrites it.
        continue;
      }
      value->v = std::move(data);
    } else {
      log("UserDefault: key \"%s\" has an unknown value type; dropped", key.c_str());
      continue;
    }
    values_[key] = std::move(value);
  }
}

void UserDefault::quarantine(const std::string& reason) {
  std::string path = path_.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : path_;
  std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int i = 1; FileUtils::exists(aside); ++i) {
    aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
            std::to_string(i);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    log("UserDefault: corrupt settings file %s (%s); could not keep it aside: %s; starting from defaults",
        path.c_str(), reason.c_str(), std::strerror(errno));
    return;
  }
  // Only the newest damaged file is kept: one is enough to look into, and
  // a store that keeps breaking must not fill the storage.
  removeOlderQuarantines(path, aside);
  log("UserDefault: corrupt settings file %s (%s); kept aside as %s; starting from defaults", path.c_str(),
      reason.c_str(), aside.c_str());
}

// The pointer belongs to values_ and is good only until the key is replaced or erased or the store
// is reloaded, so callers use it while still holding mutex_.
const UserDefault::Value* UserDefault::find(const std::string& key) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : it->second.get();
}

void UserDefault::put(const std::string& key, Value value) {
  ensureLoaded();
  auto& slot = values_[key];
  slot = std::make_unique<Value>(std::move(value));
  dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  if (!value) return defaultValue;
  if (auto* b = std::get_if<bool>(&value->v)) return *b;
  if (auto* i = std::get_if<int>(&value->v)) return *i != 0;
  if (auto* d = std::get_if<double>(&value->v)) return *d != 0.0;
  // Text other than these two spellings reads as false, not as the default; a blob falls through
  // to the default.
  if (auto* s = std::get_if<std::string>(&value->v)) return *s == "true" || *s == "1";
  return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  if (!value) return defaultValue;
  if (auto* b = std::get_if<bool>(&value->v)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int>(&value->v)) return *i;
  if (auto* d = std::get_if<double>(&value->v)) {
    // 2147483648.0 is one more than the largest int. Converting a double outside the range, or a
    // NaN, is undefined behaviour, so those give the default; 3.9 passes and becomes 3.
    if (!std::isfinite(*d) || *d >= 2147483648.0 || *d < -2147483648.0) return defaultValue;
    return static_cast<int>(*d);
  }
  if (auto* s = std::get_if<std::string>(&value->v)) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s->c_str(), &end, 10);
    // Leading digits are enough: "12abc" gives 12, while "abc" leaves end at the start and gives
    // the default. errno was cleared above because strtol() does not reset it on success.
    if (end == s->c_str() || errno == ERANGE || v > INT32_MAX || v < INT32_MIN) return defaultValue;
    return static_cast<int>(v);
  }
  return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  if (!value) return defaultValue;
  if (auto* b = std::get_if<bool>(&value->v)) return *b ? 1.0 : 0.0;
  if (auto* i = std::get_if<int>(&value->v)) return *i;
  if (auto* d = std::get_if<double>(&value->v)) return *d;
  if (auto* s = std::get_if<std::string>(&value->v)) {
    char* end = nullptr;
    double v = std::strtod(s->c_str(), &end);
    return end == s->c_str() ? defaultValue : v;
  }
  return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  // No lock here: getDoubleForKey() takes mutex_, and locking a std::mutex twice in one thread is
  // undefined.
  return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  if (!value) return defaultValue;
  if (auto* b = std::get_if<bool>(&value->v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int>(&value->v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value->v)) {
    std::ostringstream out;
    // 17 significant digits let a finite double be read back exactly, at the price of long text:
    // 0.1 comes out as 0.10000000000000001.
    out.precision(17);
    out << *d;
    return out.str();
  }
  if (auto* s = std::get_if<std::string>(&value->v)) return *s;
  if (auto* data = std::get_if<Data>(&value->v)) return std::string(data->begin(), data->end());
  return defaultValue;
}

UserDefault::Data UserDefault::getDataForKey(const std::string& key, const Data& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  if (!value) return defaultValue;
  if (auto* data = std::get_if<Data>(&value->v)) return *data;
  // Takes the characters as raw bytes; no Base64 is decoded, since that belongs to the file
  // format.
  if (auto* s = std::get_if<std::string>(&value->v)) return Data(s->begin(), s->end());
  return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  put(key, Value{value});
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  put(key, Value{value});
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The variant has no float. Widening to double is exact, so getFloatForKey() returns the same
  // number.
  put(key, Value{static_cast<double>(value)});
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
  std::lock_guard<std::mutex> lock(mutex_);
  put(key, Value{value});
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  put(key, Value{value});
}

void UserDefault::setDataForKey(const std::string& key, const Data& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  put(key, Value{value});
}

void UserDefault::deleteValueForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  if (values_.erase(key)) dirty_ = true;
}

bool UserDefault::hasKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  return find(key) != nullptr;
}

bool UserDefault::flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  std::string path = path_.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : path_;
  // A missing file is written even with no changes, as on a first run or after a quarantine.
  if (!dirty_ && FileUtils::exists(path)) return true;

  Json::Value root(Json::objectValue);
  root["format"] = kFormat;
  root["version"] = kVersion;
  Json::Value& values = root["values"] = Json::Value(Json::objectValue);
  for (const auto& [key, value] : values_) {
    const auto& v = value->v;
    if (auto* b = std::get_if<bool>(&v)) {
      values[key] = *b;
    } else if (auto* i = std::get_if<int>(&v)) {
      values[key] = *i;
    } else if (auto* d = std::get_if<double>(&v)) {
      // JSON has no notation for NaN or infinity.
      values[key] = std::isfinite(*d) ? *d : 0.0;
    } else if (auto* s = std::get_if<std::string>(&v)) {
      values[key] = *s;
    } else if (auto* data = std::get_if<Data>(&v)) {
      // The wrapper object tells a blob from an ordinary string when load() reads it back.
      Json::Value blob(Json::objectValue);
      blob["data"] = encodeBase64(*data);
      values[key] = blob;
    }
  }
  Json::StreamWriterBuilder writer;
  writer["indentation"] = " ";
  writer["emitUTF8"] = true;
  std::string text = Json::writeString(writer, root) + "\n";

  std::string folder = folderOf(path);
  FileUtils::createDirectories(folder);
  // Same folder as the target, because rename() replaces a file in one step only within one file
  // system. removeStaleTemporaries() looks for this prefix.
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());  // created exclusively, mode 0600
  if (fd < 0) {
    log("UserDefault: cannot create a temporary file next to %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  // The data must be on disk before the rename; otherwise a power failure could leave the new name
  // pointing at an incomplete file.
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // Saved before close() and unlink() can overwrite errno for the log line.
  int savedErrno = errno;
  // close() is the left operand so that it runs after a failed write too.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    log("UserDefault: cannot save %s: %s", path.c_str(), std::strerror(savedErrno));
    return false;
  }
  // Makes the rename itself durable.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // By now the new file is in place, so a folder that cannot be opened or synced does not fail the
  // save.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  // Cleared only after success, so after a failure the next flush() tries again.
  dirty_ = false;
  return true;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Goes through setFilePath(), which reloads at once, so values left in memory by one test do not
// reach the next.
const ProcessReset::Registrar kResetUserDefault("UserDefault", ProcessReset::Stage::Settings,
                                                [] { UserDefault::getInstance()->setFilePath(""); });
}  // namespace

}  // namespace engine
