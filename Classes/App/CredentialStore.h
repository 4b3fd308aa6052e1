// Protected storage for secrets the player typed (the login password). The
// plain settings file never holds them. The platform may install its own
// store (a keystore); the default keeps one file in the writable directory
// that only its owner can read or write. Values are never logged. Main thread.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Json {
class Value;
}

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // The installed store; the owner-only file store until one is installed.
  static CredentialStore* getInstance();
  // Replaces the installed store (null restores the default).
  static void setInstance(std::unique_ptr<CredentialStore> store);

  // False (logged, without the value) when the value could not be stored.
  virtual bool save(const std::string& key, const std::string& value) = 0;
  // Empty when absent or unreadable.
  virtual std::string load(const std::string& key) = 0;
  virtual bool remove(const std::string& key) = 0;
};

// One JSON object file, created with mode 0600 and replaced atomically on
// every change.
class FileCredentialStore : public CredentialStore {
 public:
  // Default file: "<writable path>credentials".
  FileCredentialStore();
  explicit FileCredentialStore(std::string path) : path_(std::move(path)) {}

  bool save(const std::string& key, const std::string& value) override;
  std::string load(const std::string& key) override;
  bool remove(const std::string& key) override;

  const std::string& path() const { return path_; }

 private:
  bool readAll(Json::Value* out) const;
  bool writeAll(const Json::Value& all) const;

  std::string path_;
};
