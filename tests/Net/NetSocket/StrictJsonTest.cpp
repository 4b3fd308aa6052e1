// Both JSON readers of outside text (the engine's, for files, credentials,
// stored state and the server's requests; and the client's reply reader)
// take exactly JSON: a table of documents that are JSON, and of texts that
// only look like it, goes through each.
#include <gtest/gtest.h>
#include <json/json.h>
#include <rapidjson/document.h>

#include <string>

#include "Net/NetSocket/NetHandlerManager.h"
#include "engine/base/Console.h"
#include "engine/base/JsonText.h"

namespace {

// One row of the table: what names the row in a failure, and json is the verdict expected from
// both readers alike.
struct Doc {
  const char* what;
  std::string text;
  bool json;
};

// Rows in raw literals keep their backslashes for the reader to interpret, while ordinary literals
// put the actual bytes into the text. The control character row is joined from two pieces because
// a hex escape takes every hex digit after it: "\x01b" would be the single byte 0x1B.
const Doc kDocs[] = {
    {"object", R"({"a":1,"b":[true,false,null],"c":"x"})", true},
    {"nested arrays", "[[[]],[{}]]", true},
    {"numbers", "[0,-0,12,-3.5,1e3,1E-2,0.5e+1,18446744073709551615,1e300]", true},
    {"escapes", R"(["\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"])", true},
    {"raw UTF-8", "[\"\xE8\x8B\xB1\xE9\x9B\x84\"]", true},
    {"white space around", " \t\r\n{\"a\" : [ 1 , 2 ] }\n ", true},
    {"scalar root", "42", true},
    {"garbage after an array", "[1]x", false},
    {"second closing brace", R"({"a":1}})", false},
    {"second value", "[1] [2]", false},
    {"trailing comma in an array", "[1,2,]", false},
    {"trailing comma in an object", R"({"a":1,})", false},
    {"line comment", "[1] // one", false},
    {"block comment", "[/* one */ 1]", false},
    {"leading zero", "[-01]", false},
    {"leading zero unsigned", "[012]", false},
    {"point without fraction", "[2.e3]", false},
    {"point without integer", "[.5]", false},
    {"plus sign", "[+1]", false},
    {"bare exponent", "[1e]", false},
    {"hexadecimal", "[0x10]", false},
    {"NaN", "[NaN]", false},
    {"infinity", "[Infinity]", false},
    {"single quotes", "['a']", false},
    {"unquoted key", "{a:1}", false},
    {"raw tab in a string", "[\"a\tb\"]", false},
    {"raw newline in a string", "[\"a\nb\"]", false},
    {"raw control character", std::string("[\"a\x01") + "b\"]", false},
    {"unknown escape", R"(["\x41"])", false},
    {"short unicode escape", R"(["\u12"])", false},
    {"lone high surrogate", R"(["\ud800"])", false},
    {"lone low surrogate", R"(["\udc00x"])", false},
    {"lone low surrogate in a key", R"({"\udfff":1})", false},
    {"invalid UTF-8 byte", "[\"\xFF\"]", false},
    {"overlong UTF-8", "[\"\xC0\xAF\"]", false},
    {"truncated UTF-8", "[\"\xE8\x8B\"]", false},
    // Long enough to live on the heap, where reading past the end is caught.
    {"text ending inside a character", "[\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xE7", false},
    {"UTF-8 surrogate", "[\"\xED\xA0\x80\"]", false},
    {"unclosed string", "[\"abc]", false},
    {"unclosed array", "[1,2", false},
    {"missing value", R"({"a":})", false},
    {"missing colon", R"({"a" 1})", false},
    {"empty text", "", false},
    {"only white space", "  \n", false},
    {"true misspelled", "[tru]", false},
};

TEST(StrictJson, BothReadersAcceptJsonAndRefuseWhatOnlyLooksLikeIt) {
  engine::LogCapture quiet;
  for (const Doc& d : kDocs) {
    SCOPED_TRACE(d.what);
    Json::Value value;
    std::string error;
    EXPECT_EQ(engine::json::parse(d.text, &value, &error), d.json) << error;
    // rfind with position 0 can only match at the start, so this tests for the prefix.
    if (!d.json) EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
    rapidjson::Document doc;
    // This reader takes a C string and would see a text only up to its first NUL; no row contains
    // one.
    EXPECT_EQ(NetHandlerManager::parseReplyText(d.text.c_str(), &doc), d.json);
  }
}

TEST(StrictJson, ValuesReadAsJsonCppHoldTheirTypes) {
  Json::Value v;
  std::string error;
  ASSERT_TRUE(engine::json::parse(
      R"({"i":-5,"u":4000000000,"big":-9000000000,"d":2.5,"s":"a\u0000b","n":null,"a":[1,{"k":true}]})", &v,
      &error))
      << error;
  EXPECT_TRUE(v["i"].isInt());
  EXPECT_EQ(v["i"].asInt(), -5);
  // Above the signed 32-bit maximum of 2147483647 but below the unsigned one of 4294967295.
  EXPECT_EQ(v["u"].asUInt(), 4000000000u);
  // Needs more than 32 bits, so it is read as a 64-bit value.
  EXPECT_EQ(v["big"].asInt64(), -9000000000LL);
  EXPECT_DOUBLE_EQ(v["d"].asDouble(), 2.5);
  // The explicit length of 3 is needed: built from the bare literal, the expected string would end
  // at the NUL and be just "a".
  EXPECT_EQ(v["s"].asString(), std::string("a\0b", 3));
  EXPECT_TRUE(v["n"].isNull());
  EXPECT_TRUE(v["a"][1]["k"].asBool());
  // Counts the top-level members only; the "k" inside the array is not one of them.
  EXPECT_EQ(v.size(), 7u);
  // A repeated key: the last wins, or the parse fails when asked.
  ASSERT_TRUE(engine::json::parse(R"({"a":1,"a":2})", &v, &error));
  // The 2 also shows that the second parse replaced the earlier content of v, where "a" was an
  // array.
  EXPECT_EQ(v["a"].asInt(), 2);
  engine::json::ParseOptions noRepeats;
  noRepeats.rejectDupKeys = true;
  // The "a" inside "b" belongs to another object and is no repeat; the second top-level "a" is
  // what makes the parse fail.
  EXPECT_FALSE(engine::json::parse(R"({"a":1,"b":{"a":3},"a":2})", &v, &error, noRepeats));
  EXPECT_NE(error.find("repeated key \"a\""), std::string::npos) << error;
  // A byte-order mark is not part of the text.
  EXPECT_TRUE(engine::json::parse("\xEF\xBB\xBF[1]", &v, &error));
}

}  // namespace
