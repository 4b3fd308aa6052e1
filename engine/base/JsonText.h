// Parsing JSON text that comes from outside the program (content files, the
// settings file, stored state, requests) with JsonCpp, without ever letting
// JsonCpp throw: text nested deeper than the limit is refused before JsonCpp
// reads it (JsonCpp throws past its own stack limit instead of failing).
// Stateless; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace Json {
class Value;
}

namespace engine {
namespace json {

struct ParseOptions {
  int maxDepth = 200;          // deepest array/object nesting accepted
  bool rejectDupKeys = false;  // a repeated key in one object fails the parse
  bool failIfExtra = false;    // anything but white space after the value fails
};

// Deepest nesting of arrays and objects in the text, brackets inside strings
// not counted. Works on any text, valid JSON or not.
int nestingDepth(std::string_view text);

// Parses `text` into `*out`. On failure returns false and, when `error` is
// given, sets it to one line: "nested deeper than N levels" or
// "not valid JSON: <reason>".
bool parse(std::string_view text, Json::Value* out, std::string* error, const ParseOptions& options = {});

}  // namespace json
}  // namespace engine
