// Shared main of every test executable: isolates the process's writable
// directory, points the file search at this build's packaged content, and
// after every test puts the whole process state back as a fresh process has
// it (every singleton linked in registers its own reset,
// engine/base/ProcessReset.h), so a suite passes in one process, in any
// order, as it does with one process per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/ProcessReset.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

// Empties the writable directory (settings file, database working copy,
// credentials) without removing the directory itself.
const engine::ProcessReset::Registrar kEmptyWritable(
    "WritableDirectory", engine::ProcessReset::Stage::Written, [] {
      const char* writable = std::getenv("VELTO_WRITABLE_PATH");
      if (writable == nullptr || *writable == '\0') return;
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(writable, ec)) {
        std::filesystem::remove_all(entry.path(), ec);
      }
    });

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { engine::ProcessReset::resetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string writable = testenv::tempDir() + "writable/";
  ::setenv("VELTO_WRITABLE_PATH", writable.c_str(), 1);
  ::setenv("VELTO_PACKAGE_DIR", testenv::packageDir().c_str(), 1);
  engine::FileUtils::getInstance()->reset();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests());
  return RUN_ALL_TESTS();
}
