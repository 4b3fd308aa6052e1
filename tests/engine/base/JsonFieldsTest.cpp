/*
 * A table of small JSON objects is run through FieldReader's typed reads, checking the result, the
 * exact error text and that a refused value leaves its destination alone. The reader keeps state,
 * its first error, so each row gets a new one. The last case goes through the layout and armature
 * parsers to show that a wrong type is worded alike in both.
 */
#include "engine/base/JsonFields.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/base/JsonText.h"
#include "engine/ui/LayoutData.h"

namespace {

using engine::json::FieldReader;
using Presence = FieldReader::Presence;

Json::Value parsed(const char* text) {
  Json::Value v;
  std::string error;
  // A typing error in a test's JSON is reported here with its text, so it isn't mistaken for a
  // fault found by the reader.
  EXPECT_TRUE(engine::json::parse(text, &v, &error)) << text << ": " << error;
  return v;
}

}  // namespace

TEST(JsonFields, EachReadChecksTypeAndRangeWithOneWording) {
  using Read = std::function<bool(FieldReader&, const Json::Value&)>;
  // The lambdas below capture these destinations by reference, so one set of variables serves all
  // rows and can be checked after any read.
  float f = 7;
  int i = 7;
  bool b = false;
  std::string s = "kept";
  float a = 0, c = 0;
  unsigned char byte = 9;
  const Read number = [&](FieldReader& r, const Json::Value& o) { return r.number(o, "k", "p", &f); };
  const Read integer = [&](FieldReader& r, const Json::Value& o) {
    // Both bounds are inclusive: the rows below accept 10 and refuse 11.
    return r.integer(o, "k", "p", &i, 0, 10);
  };
  const Read boolean = [&](FieldReader& r, const Json::Value& o) { return r.boolean(o, "k", "p", &b); };
  const Read string = [&](FieldReader& r, const Json::Value& o) { return r.string(o, "k", "p", &s); };
  const Read needed = [&](FieldReader& r, const Json::Value& o) {
    return r.string(o, "k", "p", &s, Presence::Required);
  };
  const Read pair = [&](FieldReader& r, const Json::Value& o) { return r.pair(o, "k", "p", &a, &c); };
  const Read array = [&](FieldReader& r, const Json::Value& o) { return r.array(o, "k", "p"); };
  const Read bytes = [&](FieldReader& r, const Json::Value& o) { return r.byte(o, "k", "p", &byte); };
  struct Case {
    const char* text;
    const Read* read;
    const char* error;  // empty: the read succeeds
  };
  // An absent optional key is a success, not an error. 1e39 fits a double but exceeds the float
  // maximum of about 3.4e38, and 1e12 is a whole number too large for a 32-bit int. Booleans are
  // not taken as numbers, although they could be converted.
  const Case cases[] = {
      {"{}", &number, ""},
      {"{\"k\": 2.5}", &number, ""},
      {"{\"k\": \"2\"}", &number, "f.json: p: \"k\" must be a finite number"},
      {"{\"k\": true}", &number, "f.json: p: \"k\" must be a finite number"},
      {"{\"k\": 1e39}", &number, "f.json: p: \"k\" must be a finite number"},  // beyond a float
      {"{\"k\": 10}", &integer, ""},
      {"{\"k\": 11}", &integer, "f.json: p: \"k\" must be an integer in 0..10"},
      {"{\"k\": 1.5}", &integer, "f.json: p: \"k\" must be an integer in 0..10"},
      {"{\"k\": 1e12}", &integer, "f.json: p: \"k\" must be an integer in 0..10"},
      {"{\"k\": false}", &integer, "f.json: p: \"k\" must be an integer in 0..10"},
      {"{\"k\": 300}", &bytes, "f.json: p: \"k\" must be an integer in 0..255"},
      {"{\"k\": 1}", &boolean, "f.json: p: \"k\" must be true or false"},
      {"{\"k\": 3}", &string, "f.json: p: \"k\" must be a string"},
      {"{}", &string, ""},
      {"{}", &needed, "f.json: p: missing \"k\""},
      {"[1]", &needed, "f.json: p: missing \"k\""},  // not an object: no throw, no read
      {"{\"k\": [1, 2]}", &pair, ""},
      {"{\"k\": [1]}", &pair, "f.json: p: \"k\" must be an array of two finite numbers"},
      {"{\"k\": [1, true]}", &pair, "f.json: p: \"k\" must be an array of two finite numbers"},
      {"{\"k\": {}}", &array, "f.json: p: \"k\" must be an array"},
  };
  for (const auto& row : cases) {
    // The starting values are restored for each row, because an earlier successful read may have
    // changed them: {"k": 2.5} leaves f at 2.5.
    f = 7, i = 7, b = false, s = "kept", a = c = 0, byte = 9;
    FieldReader reader("f.json");
    // An empty expected error means the read must return true, so one column gives both the result
    // and the message.
    EXPECT_EQ((*row.read)(reader, parsed(row.text)), *row.error == '\0') << row.text;
    EXPECT_EQ(reader.error(), row.error) << row.text;
    if (*row.error) {
      // A refused value leaves the destination as it was.
      EXPECT_EQ(f, 7) << row.text;
      EXPECT_EQ(i, 7) << row.text;
      EXPECT_EQ(s, "kept") << row.text;
      EXPECT_EQ(byte, 9) << row.text;
      // In [1, true] the first element is fine, yet a must stay 0. The pair read therefore has to
      // check both elements before it writes either.
      EXPECT_EQ(a, 0) << row.text;
    }
  }
}

TEST(JsonFields, KeepsTheFirstFaultOnly) {
  FieldReader reader("f.json");
  Json::Value doc = parsed("{\"a\": \"x\", \"b\": \"y\"}");
  float v = 0;
  EXPECT_FALSE(reader.number(doc, "a", "first", &v));
  // This read fails as well, but the message still names "first": later faults don't replace or
  // extend it.
  EXPECT_FALSE(reader.number(doc, "b", "second", &v));
  EXPECT_EQ(reader.error(), "f.json: first: \"a\" must be a finite number");
}

TEST(JsonFields, LayoutAndAnimationFilesWordTheSameFaultAlike) {
  std::string layoutError;
  EXPECT_FALSE(
      engine::ui::parseLayout("{\"root\": {\"type\": \"Widget\", \"x\": \"1\"}}", "l.json", &layoutError));
  std::string armatureError;
  EXPECT_FALSE(engine::armature::parseArmatureFile(
      "{\"armature\": {\"name\": \"a\", \"bones\": [{\"name\": \"b\", \"x\": \"1\"}]}, \"animation\": {}}",
      "a.ExportJson", &armatureError));
  // The comparison starts at the colon, because the file name and the path before it differ
  // between the two parsers.
  const std::string wording = ": \"x\" must be a finite number";
  EXPECT_NE(layoutError.find(wording), std::string::npos) << layoutError;
  EXPECT_NE(armatureError.find(wording), std::string::npos) << armatureError;
}
