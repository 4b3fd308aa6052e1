#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using engine::utf8::Newlines;

TEST(Utf8, ValidatesWhatItDecodes) {
  struct Case {
    std::string text;
    bool valid;
    size_t length;  // invalid bytes count one each
  };
  const Case cases[] = {
      {"", true, 0},
      {"abc", true, 3},
      {"玩家甲", true, 3},
      {"\xF0\x9F\x98\x80", true, 1},   // U+1F600
      {"hi\xff\xfe\xc0", false, 5},    // stray bytes
      {"\xC0\xAF", false, 2},          // overlong '/'
      {"\xED\xA0\x80", false, 3},      // a surrogate
      {"\xF4\x90\x80\x80", false, 4},  // past U+10FFFF
      {"\xE7\x8E", false, 2},          // cut short
      {"a\xE7\x8E\xA9"
       "b",
       true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::utf8::isValid(c.text), c.valid) << c.text;
    EXPECT_EQ(engine::utf8::length(c.text), c.length) << c.text;
    EXPECT_EQ(engine::utf8::decode(c.text).size(), c.length) << c.text;
  }
  EXPECT_EQ(engine::utf8::decode("x\xff")[1], engine::utf8::kReplacement);
}

TEST(Utf8, EncodingGivesBackValidTextAndReplacesWhatIsNoCharacter) {
  for (const char* text : {"", "abc", "登录 Login", "\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(engine::utf8::encode(engine::utf8::decode(text)), text);
  }
  EXPECT_EQ(engine::utf8::encode({'a', 0xD800, 0x110000, 'b'}),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
}

TEST(Utf8, PrefixBytesAndColumnsCountCharacters) {
  EXPECT_EQ(engine::utf8::prefixBytes("玩家甲", 2), 6u);
  EXPECT_EQ(engine::utf8::prefixBytes("玩家甲", 9), 9u);
  EXPECT_EQ(engine::utf8::prefixBytes("a\xffz", 2), 2u);
  EXPECT_EQ(engine::utf8::columns("ab玩家"), 6);
  EXPECT_EQ(engine::utf8::columns("a\xff"), 2);
}

TEST(Utf8, StorableTextHasNoControlCharacters) {
  struct Case {
    std::string text;
    Newlines newlines;
    long expected;
  };
  const Case cases[] = {
      {"玩家甲", Newlines::Refused, 3},
      {"line\nnext", Newlines::Allowed, 9},
      {"line\nnext", Newlines::Refused, -1},
      {"tab\there", Newlines::Allowed, -1},
      {std::string("nul\0x", 5), Newlines::Allowed, -1},
      {"del\x7f", Newlines::Allowed, -1},
      {"c1\xC2\x85", Newlines::Allowed, -1},  // U+0085, a C1 control
      {"x\xff\xfe", Newlines::Allowed, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::utf8::storableLength(c.text, c.newlines), c.expected) << c.text;
}

TEST(Utf8, ShownTextIsValidWithoutControlsAndCutToItsCharacters) {
  struct Case {
    std::string text;
    size_t maxChars;
    Newlines newlines;
    std::string shown;
  };
  const Case cases[] = {
      {"玩家甲说你好", 3, Newlines::Refused, "玩家甲"},
      {"玩家甲", 10, Newlines::Refused, "玩家甲"},
      {"a\xff\xfe"
       "b",
       10, Newlines::Refused,
       "a\xEF\xBF\xBD\xEF\xBF\xBD"
       "b"},
      {"\xE7\x8E", 10, Newlines::Refused, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a cut character
      {"tab\there\x1b[2J", 20, Newlines::Refused, "tabhere[2J"},
      {"line\nnext\r", 20, Newlines::Allowed, "line\nnext"},
      {"line\nnext", 20, Newlines::Refused, "linenext"},
      {"c1\xC2\x85!", 20, Newlines::Refused, "c1!"},
      {std::string("nul\0x", 5), 20, Newlines::Refused, "nulx"},
      {"\x01\x02你好", 1, Newlines::Refused, "你"},  // dropped controls are not counted
      {"abc", 0, Newlines::Refused, ""},
  };
  for (const Case& c : cases) {
    const std::string shown = engine::utf8::shownText(c.text, c.maxChars, c.newlines);
    EXPECT_EQ(shown, c.shown) << c.text;
    EXPECT_TRUE(engine::utf8::isValid(shown)) << c.text;
  }
}
