// Shared main of every test executable: isolates the process's writable
// directory and points the file search at this build's packaged content.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string writable = testenv::tempDir() + "writable/";
  ::setenv("VELTO_WRITABLE_PATH", writable.c_str(), 1);
  ::setenv("VELTO_PACKAGE_DIR", testenv::packageDir().c_str(), 1);
  engine::FileUtils::getInstance()->reset();
  return RUN_ALL_TESTS();
}
