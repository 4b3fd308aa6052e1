// UTF-8 helpers of the text layout: decoding and cutting a text to a byte
// budget without splitting a character.
#include "engine/core/TextMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Prefix, CutsOnACharacterBoundary) {
  const std::string chinese = "新手引导";  // 4 characters of 3 bytes
  struct Case {
    std::string text;
    size_t maxBytes;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", 10, "abc"},
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {chinese, 12, chinese},
      {chinese, 11, "新手引"},
      {chinese, 9, "新手引"},
      {chinese, 7, "新手"},
      {chinese, 2, ""},
      {"a" + chinese, 4, "a新"},
      {"a" + chinese, 3, "a"},
      {"é", 1, ""},                   // 2-byte character
      {"x\xF0\x9F\x98\x80", 4, "x"},  // 4-byte character
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::utf8Prefix(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
  }
}

TEST(Utf8Prefix, AResultNeverEndsInsideACharacter) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += i % 3 == 0 ? "a" : "字";
  for (size_t budget = 0; budget <= text.size(); ++budget) {
    std::string cut = engine::utf8Prefix(text, budget);
    ASSERT_LE(cut.size(), budget);
    EXPECT_GE(cut.size() + 2, budget < text.size() ? budget : text.size()) << "drops at most one character";
    for (uint32_t cp : engine::decodeUtf8(cut)) ASSERT_NE(cp, 0xFFFDu) << budget;
  }
}

}  // namespace
