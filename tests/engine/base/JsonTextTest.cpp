/*
 * These cases cover the JSON text layer: a bracket count that measures nesting, and a parse
 * function that returns false with a message where the library might throw. The depth limit and
 * the duplicate key rule come from ParseOptions.
 */
#include "engine/base/JsonText.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

TEST(JsonText, NestingDepthIgnoresBracketsInsideStrings) {
  struct Case {
    const char* text;
    int depth;
  };
  const Case cases[] = {
      {"", 0},           {"12", 0},
      {"[]", 1},         {"{\"a\":[[1],{\"b\":{}}]}", 4},
      {"[\"[[[[\"]", 1}, {"[\"\\\"[[[\"]", 1},  // an escaped quote does not end the string
      {"]]]][", 1},                             // stray closers never go below zero
  };
  for (const auto& c : cases) EXPECT_EQ(engine::json::nestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonText, RefusesDeepNestingWithoutThrowing) {
  // Far beyond JsonCpp's own limit, where it would throw.
  std::string deep(100000, '[');
  Json::Value out;
  std::string error;
  EXPECT_FALSE(engine::json::parse(deep, &out, &error));
  // The brackets are never closed, so the text is also bad syntax. Getting the depth message shows
  // that nesting is judged before the syntax is.
  EXPECT_EQ(error, "nested deeper than 200 levels");

  engine::json::ParseOptions options;
  options.maxDepth = 3;
  // The limit is inclusive: three levels pass with maxDepth 3, four do not.
  EXPECT_TRUE(engine::json::parse("[[[1]]]", &out, &error, options));
  EXPECT_FALSE(engine::json::parse("[[[[1]]]]", &out, &error, options));
  EXPECT_EQ(error, "nested deeper than 3 levels");
}

TEST(JsonText, ReportsSyntaxErrorsOnOneLineWithTheirOffset) {
  Json::Value out;
  std::string error;
  EXPECT_FALSE(engine::json::parse("{\"a\":}", &out, &error));
  EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);

  EXPECT_FALSE(engine::json::parse("{\"a\":1} x", &out, &error));
  // Offsets count from 0: {"a":1} fills 0 to 6, the space is 7 and the x is 8.
  EXPECT_NE(error.find("at offset 8"), std::string::npos) << error;
  engine::json::ParseOptions strict;
  strict.rejectDupKeys = true;
  EXPECT_FALSE(engine::json::parse("{\"a\":1,\"a\":2}", &out, &error, strict));

  ASSERT_TRUE(engine::json::parse("{\"name\":\"英雄\",\"n\":[1,2]}", &out, &error));
  EXPECT_EQ(out["name"].asString(), "英雄");
  EXPECT_EQ(out["n"].size(), 2u);
}
