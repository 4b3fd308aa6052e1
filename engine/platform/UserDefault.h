// The settings store: a persistent map of text keys to strings, integers,
// floats, doubles, booleans and byte blobs, kept in memory and saved by
// flush() to "UserDefault.json" under the writable path. Values convert on
// read (an integer read as a string gives its decimal text; a missing key
// gives the caller's default). Thread-safe; normally used from the main
// thread.
//
// The file is replaced atomically (exclusive temporary file, write, fsync,
// rename, fsync of the folder): a process killed at any moment leaves the
// old or the new contents, never a torn or empty file. A file that cannot
// be read as a settings file is logged, renamed aside as
// "UserDefault.json.corrupt-<time>" (only the newest such file is kept) and
// the store starts empty; one beyond kMaxFileBytes is removed unread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class UserDefault {
 public:
  using Data = std::vector<uint8_t>;
  static constexpr const char* kFileName = "UserDefault.json";
  // Largest settings file read (a few hundred small keys take kilobytes).
  static constexpr uint64_t kMaxFileBytes = 16u << 20;

  static UserDefault* getInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0.f);
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
  Data getDataForKey(const std::string& key, const Data& defaultValue = Data());

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void setDataForKey(const std::string& key, const Data& value);
  void deleteValueForKey(const std::string& key);
  bool hasKey(const std::string& key);

  // Writes the store to its file when anything changed since the last
  // flush. False (logged) when the file could not be written; the values
  // stay in memory and the next flush tries again.
  bool flush();
  std::string getFilePath();

  // Forgets the in-memory values and reads the file again (after another
  // process wrote it, and in tests). Unflushed changes are lost.
  void reload();
  // Uses another file from now on (read at once). Empty: the default file
  // under the writable path.
  void setFilePath(const std::string& path);

  ~UserDefault();

 private:
  struct Value;
  UserDefault();
  void ensureLoaded();
  void load();
  void quarantine(const std::string& reason);
  const Value* find(const std::string& key);
  void put(const std::string& key, Value value);

  std::mutex mutex_;
  std::string path_;  // empty: default location
  bool loaded_ = false;
  bool dirty_ = false;
  std::map<std::string, std::unique_ptr<Value>> values_;
};

}  // namespace engine
