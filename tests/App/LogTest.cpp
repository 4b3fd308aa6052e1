/*
 * Checks Log::autoLog through LogCapture: where long messages are cut, that data is not read as a
 * format, and that lines from several threads stay whole.
 */
#include "App/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Console.h"

TEST(Log, CutsLongMessagesAt8188CharactersAndEndsWithNewline) {
  struct Case {
    size_t length;
    size_t kept;
  };
  // The newline is added after the cut, so the longest line has 8188 characters plus one; 8187 to
  // 8189 probe the edge.
  const Case cases[] = {{0, 0}, {1, 1}, {8187, 8187}, {8188, 8188}, {8189, 8188}, {20000, 8188}};
  for (const auto& c : cases) {
    engine::LogCapture capture;
    std::string text(c.length, 'x');
    Log::autoLog("%s", text.c_str());
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u) << c.length;
    EXPECT_EQ(lines[0], std::string(c.kept, 'x') + "\n") << c.length;
  }
}

// The data holds %s, %d and %n; a second formatting pass would look for arguments that are not
// there.
TEST(Log, PercentSignsInDataAreLoggedVerbatim) {
  engine::LogCapture capture;
  Log::autoLog("url:%s json:%s", "http://h/a?x=%s%d%n", "{\"p\":\"100%\"}");
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "url:http://h/a?x=%s%d%n json:{\"p\":\"100%\"}\n");
}

TEST(Log, EveryCallProducesOneLineFromAnyThread) {
  engine::LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) Log::autoLog("thread %d line %d", t, i);
    });
  }
  // The threads must finish before the lines are counted: 4 times 50 gives 200.
  for (auto& th : threads) th.join();
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 200u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
    EXPECT_EQ(line.back(), '\n');
  }
}
