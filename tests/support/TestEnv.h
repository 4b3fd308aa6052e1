// Process-wide test environment: every test process gets its own empty
// writable directory and sees the packaged content built by this build.
#pragma once

#include <string>

namespace testenv {

// Fresh directory owned by this test process (removed at exit).
const std::string& tempDir();
// Root of the packaged content ("<build>/package"); "velto/..." lies below.
std::string packageDir();
// Source tree root, for fixtures kept as files.
std::string sourceDir();
// A new, empty sub-directory of tempDir() with a unique name.
std::string makeTempSubdir(const std::string& prefix);
// "LSAN_OPTIONS='...'" for a child process that opens a window: the
// sanitizer options this process has plus the window suppressions
// (support/lsan-window.supp).
std::string windowLeakOptions();

}  // namespace testenv
