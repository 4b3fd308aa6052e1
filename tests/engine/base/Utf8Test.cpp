/*
 * Tables of valid, damaged and borderline byte strings pin down how the UTF-8 functions agree with
 * each other. The shared rule is that a byte which can't be decoded counts as one character and
 * becomes one replacement character, so lengths, prefixes and shown text stay in step. One case
 * compares the validator with the decoder over a large set of byte sequences, since the two are
 * separate code.
 */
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
  // The last literal is split in two because a hex escape takes every hex digit that follows:
  // "\xA9b" would be read as one escape.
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

// The validator's own table against the decoder: every lead byte, every
// second byte, and continuation bytes or not after them, alone and with
// ASCII around (the eight-byte skip).
TEST(Utf8, ValidatorAcceptsExactlyWhatTheDecoderDecodes) {
  // After the second byte only "continuation byte or not" matters.
  const unsigned char tails[] = {0x41, 0x80, 0xBF, 0xC0};
  auto decodesWhole = [](const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      uint32_t cp = 0;
      const size_t n = engine::utf8::next(s, i, &cp);
      // A result of 0 means nothing could be decoded at i. It has to end the loop, because adding
      // 0 would never move on.
      if (n == 0) return false;
      i += n;
    }
    return true;
  };
  size_t checked = 0, valid = 0;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) {
      for (unsigned char third : tails) {
        for (unsigned char fourth : {0x80, 0x41}) {
          std::string s{static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                        static_cast<char>(fourth)};
          // Cutting after 1 to 4 bytes also tests sequences that end too early. In all 128 * 256 *
          // 4 * 2 * 4 = 1,048,576 pieces are checked.
          for (size_t cut = 1; cut <= s.size(); ++cut) {
            const std::string piece = s.substr(0, cut);
            const bool expected = decodesWhole(piece);
            ASSERT_EQ(engine::utf8::isValid(piece), expected)
                << std::hex << lead << " " << second << " " << int{third} << " " << int{fourth} << " /"
                << cut;
            // The eight letters in front put the piece right after one full skip. ASCII can't
            // complete a broken sequence, so the expected answer stays the same.
            const std::string padded = "abcdefgh" + piece + "ijklmnop";
            ASSERT_EQ(engine::utf8::isValid(padded), expected) << std::hex << lead << " " << second;
            ++checked;
            valid += expected;
          }
        }
      }
    }
  }
  // Both outcomes were seen in numbers (the loop did run the table).
  EXPECT_GT(valid, 10000u);
  EXPECT_GT(checked - valid, 10000u);
}

TEST(Utf8, EncodingGivesBackValidTextAndReplacesWhatIsNoCharacter) {
  for (const char* text : {"", "abc", "登录 Login", "\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(engine::utf8::encode(engine::utf8::decode(text)), text);
  }
  // 0xD800 is a surrogate and 0x110000 is one past the last code point. Each becomes U+FFFD, the
  // bytes EF BF BD, and the letters around them are kept.
  EXPECT_EQ(engine::utf8::encode({'a', 0xD800, 0x110000, 'b'}),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
}

TEST(Utf8, PrefixBytesAndColumnsCountCharacters) {
  // Each of these characters takes 3 bytes, so two need 6. Asking for 9 characters of 3 gives the
  // whole 9 bytes and does not run past the end.
  EXPECT_EQ(engine::utf8::prefixBytes("玩家甲", 2), 6u);
  EXPECT_EQ(engine::utf8::prefixBytes("玩家甲", 9), 9u);
  EXPECT_EQ(engine::utf8::prefixBytes("a\xffz", 2), 2u);
  // Wide characters take two columns each: 2 + 2 * 2 = 6. A stray byte takes one.
  EXPECT_EQ(engine::utf8::columns("ab玩家"), 6);
  EXPECT_EQ(engine::utf8::columns("a\xff"), 2);
}

TEST(Utf8, StorableTextHasNoControlCharacters) {
  struct Case {
    std::string text;
    Newlines newlines;
    long expected;
  };
  // The result is the length in characters, or -1 when the text is refused. An allowed newline
  // counts: 4 + 1 + 4 = 9. The string with a NUL needs its explicit length, as the constructor
  // would otherwise stop at the NUL.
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
  // Controls are dropped while undecodable bytes are replaced. Without its escape byte, "\x1b[2J"
  // is left as the plain text "[2J". Allowing newlines lets only \n through: the \r is still
  // dropped.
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
    // Checked for every row, so neither damaged input nor the cut may leave part of a character in
    // the result.
    EXPECT_TRUE(engine::utf8::isValid(shown)) << c.text;
  }
}
