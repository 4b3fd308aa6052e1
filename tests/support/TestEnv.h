// Process-wide test environment: every test process gets its own empty
// writable directory and sees the packaged content built by this build.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace testenv {

// Fresh directory owned by this test process (removed at exit).
const std::string& tempDir();
// Root of the packaged content ("<build>/package"); "velto/..." lies below.
std::string packageDir();
// Source tree root, for fixtures kept as files.
std::string sourceDir();
// A new, empty sub-directory of tempDir() with a unique name.
std::string makeTempSubdir(const std::string& prefix);
// The LSAN_OPTIONS variable (name, value) for a child process that opens a
// window: the sanitizer options this process has plus the window
// suppressions (support/lsan-window.supp).
std::pair<std::string, std::string> windowLeakEnv();

// Whole contents of a file, bytes as they are; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes `bytes` to `path` (replacing it), creating missing folders.
void writeFile(const std::string& path, const std::string& bytes);

// Programs of this build are run by testenv::runProgram (support/ChildProcess.h).

// Runs director frames (about 1/60 s apart, so worker threads get to post)
// until `done` holds or `timeoutMs` passes; returns whether `done` held.
bool runFramesUntil(const std::function<bool()>& done, int timeoutMs = 10000);

}  // namespace testenv
