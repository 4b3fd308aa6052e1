// Small configuration databases built by code for the tests of Classes/Data/DB,
// and helpers to point the loader at them.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Data/DB/DBUtils.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace fixture {

// Creates `path` from the SQL text; true when every statement ran.
inline bool buildDatabase(const std::string& path, const std::string& sql) {
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  sqlite3_free(error);
  sqlite3_close(db);
  return rc == SQLITE_OK;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The packaged sample database of this build.
inline std::string packagedAsset() { return testenv::packageDir() + "/velto/common/velto"; }

// A copy of the packaged sample database with `sql` applied (content faults
// seeded by a test); its path.
inline std::string packagedCopyWith(const std::string& sql) {
  std::string path = testenv::makeTempSubdir("changed") + "velto";
  writeBytes(path, readBytes(packagedAsset()));
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return path;
}

// Loads the packaged sample database directly (no working copy).
inline bool openSampleDatabase() { return Utils::DBUtils::openDatabase(packagedAsset()); }

// A fresh storage root with the application's search paths: the downloaded
// content under the root first, then the packaged content.
inline std::string freshStorageRoot() {
  std::string root = testenv::makeTempSubdir("storage");
  Utils::DBUtils::destroyInstance();
  Utils::DBUtils::setStoragePath(root);
  engine::FileUtils::getInstance()->setSearchPaths({root + "velto", "velto"});
  return root;
}

}  // namespace fixture
