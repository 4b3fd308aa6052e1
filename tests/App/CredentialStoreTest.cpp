/*
 * Checks that credentials survive on disk, stay private and never reach the log. The file tests
 * each use a path of their own and read results back through the store, its file mode and a log
 * capture. The last test goes through the shared instance instead, swapping it and putting it
 * back.
 */
#include "App/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/base/Console.h"
#include "support/TestEnv.h"

namespace {

using testenv::readFile;

TEST(FileCredentialStore, KeepsValuesInAFileOnlyItsOwnerCanReadAndNeverLogsThem) {
  const std::string path = testenv::makeTempSubdir("cred") + "/credentials";
  engine::LogCapture capture;
  {
    FileCredentialStore store(path);
    // Nothing has been saved yet, so a missing file has to read as empty. The quote, newline and
    // multi-byte text saved next test the escaping, and closing the scope forces the second store
    // to read from disk.
    EXPECT_EQ(store.load("password"), "");
    ASSERT_TRUE(store.save("password", "s3cr\"et\n密码"));
    ASSERT_TRUE(store.save("other", "x"));
  }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  FileCredentialStore reopened(path);
  EXPECT_EQ(reopened.load("password"), "s3cr\"et\n密码");
  EXPECT_EQ(reopened.load("other"), "x");
  ASSERT_TRUE(reopened.remove("other"));
  EXPECT_EQ(reopened.load("other"), "");
  EXPECT_EQ(reopened.load("password"), "s3cr\"et\n密码");
  // The mode is checked again because remove also changes what is stored.
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // This prefix stops before the quote, so it would match the value escaped or not.
  EXPECT_FALSE(capture.contains("s3cr"));
}

TEST(FileCredentialStore, ADamagedFileReadsEmptyAndIsReplacedOnTheNextSave) {
  const std::string path = testenv::makeTempSubdir("cred") + "/credentials";
  { std::ofstream(path) << "{not json"; }
  FileCredentialStore store(path);
  engine::LogCapture capture;
  EXPECT_EQ(store.load("password"), "");
  EXPECT_TRUE(capture.contains("is damaged"));
  ASSERT_TRUE(store.save("password", "pw"));
  EXPECT_EQ(store.load("password"), "pw");
  EXPECT_NE(readFile(path).find("\"password\""), std::string::npos);
}

TEST(FileCredentialStore, ReportsAFileThatCannotBeWritten) {
  FileCredentialStore store(testenv::tempDir() + "missing-dir/credentials");
  engine::LogCapture capture;
  EXPECT_FALSE(store.save("password", "pw"));
  EXPECT_TRUE(capture.contains("\"password\" not saved"));
  EXPECT_FALSE(capture.contains("pw\""));
}

TEST(CredentialStore, DefaultsToAFileInTheWritableDirectoryAndCanBeReplaced) {
  // Ignores the key and starts empty, so the empty load below proves that the replacement answers.
  struct MemoryStore : CredentialStore {
    bool save(const std::string&, const std::string& v) override {
      value = v;
      return true;
    }
    std::string load(const std::string&) override { return value; }
    bool remove(const std::string&) override { return true; }
    std::string value;
  };
  ASSERT_TRUE(CredentialStore::getInstance()->save("password", "pw"));
  EXPECT_EQ(CredentialStore::getInstance()->load("password"), "pw");

  CredentialStore::setInstance(std::make_unique<MemoryStore>());
  EXPECT_EQ(CredentialStore::getInstance()->load("password"), "");
  // Null brings back the default store, which still finds the value saved before the swap.
  CredentialStore::setInstance(nullptr);
  EXPECT_EQ(CredentialStore::getInstance()->load("password"), "pw");
}

}  // namespace
