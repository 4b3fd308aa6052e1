/*
 * Sets up a content server over a fresh temporary folder and points the client's stored update
 * settings at it. Publishing is just writing files below that folder, at the paths the client will
 * request. Packages and databases are built as real files in temporary folders of their own and
 * returned as bytes, so a test can publish them or change them first. The storage helpers work on
 * the client's side instead, under its storage path.
 */
#include "support/game/ContentFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "App/GlobalFunc.h"
#include "PackageWriter.h"
#include "Update/UpdateSettings.h"
#include "engine/platform/UserDefault.h"
#include "support/TestEnv.h"

namespace {

vserver::ContentServerConfig configFor(const std::string& root) {
  vserver::ContentServerConfig config;
  config.root = root;
  return config;
}

using testenv::readFile;
using testenv::writeFile;

}  // namespace

// `root_` is declared before `server_` and so is ready when the server's configuration is made
// from it. The server has to be started before the settings are written, because they take its
// base URL.
ContentFixture::ContentFixture() : root_(testenv::makeTempSubdir("content")), server_(configFor(root_)) {
  EXPECT_TRUE(server_.start());
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(UpdateSettings::kPackageUrlKey, packageUrl());
  settings->setStringForKey(UpdateSettings::kNoticeUrlKey, server_.baseUrl() + "/veltoNotice/Notice.txt");
  settings->setIntegerForKey(UpdateSettings::kLowSpeedSecondsKey, 1);
}

std::string ContentFixture::storage() const {
  std::string path = GlobalFunc::getStoragePath();
  if (path.empty() || path.back() != '/') path += "/";
  return path;
}

std::string ContentFixture::packageUrl() const { return server_.baseUrl() + "/velto/"; }

std::string ContentFixture::packagePath(const std::string& version) {
  return "/velto/" + version + "_velto.zip";
}

// Entries are added in name order, the order of the map. A name ending in a slash becomes a folder
// entry and its bytes are ignored.
std::string ContentFixture::zipOf(const Files& files) {
  const std::string path = testenv::makeTempSubdir("zip") + "package.zip";
  {
    PackageWriter writer(path);
    for (const auto& [name, bytes] : files) {
      if (!name.empty() && name.back() == '/') {
        writer.addFolder(name);
      } else {
        writer.addFile(name, bytes);
      }
    }
    // The archive must be closed before it is read back.
    EXPECT_TRUE(writer.close());
  }
  return readFile(path);
}

// Works on a copy, so the packaged database keeps its text for other tests. The new text is bound
// as a parameter and may hold quotes.
std::string ContentFixture::databaseWithPrompt(int id, const std::string& text) {
  const std::string path = testenv::makeTempSubdir("db") + "velto";
  std::filesystem::copy_file(testenv::packageDir() + "/velto/common/velto", path);
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* update = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "update system_prompt set info = ? where id = ?", -1, &update, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(update, 1, text.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(update, 2, id);
  EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
  // The statement is finalized first, since sqlite3_close refuses a connection that still has one
  // open. The bytes are read only after the close.
  sqlite3_finalize(update);
  sqlite3_close(db);
  return readFile(path);
}

void ContentFixture::putPackage(const std::string& version, const Files& files) {
  writeFile(root_ + packagePath(version), zipOf(files));
}

void ContentFixture::setPartVersion(const std::string& version) {
  writeFile(root_ + "/velto/part_version.txt", version);
}

// The package is written before the version that announces it, so a client that sees the new
// version can already fetch its zip.
void ContentFixture::publish(const std::string& version, const Files& files) {
  putPackage(version, files);
  setPartVersion(version);
}

void ContentFixture::setNotice(const std::string& text) {
  writeFile(root_ + "/veltoNotice/Notice.txt", text);
}

std::string ContentFixture::readStored(const std::string& relative) const {
  return readFile(storage() + relative);
}

// The error code overload makes a failed lookup count as not stored instead of throwing.
bool ContentFixture::isStored(const std::string& relative) const {
  std::error_code ec;
  return std::filesystem::exists(storage() + relative, ec);
}

void ContentFixture::store(const std::string& relative, const std::string& bytes) const {
  writeFile(storage() + relative, bytes);
}
