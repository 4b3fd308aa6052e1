// Parsing JSON text that comes from outside the program (content files, the
// settings file, credentials, stored state, requests) into JsonCpp values.
// Strict JSON only: one value and nothing after it, no comments, no
// trailing commas, numbers and strings exactly as the grammar has them
// (no leading zeros, no "2.e3", no raw control characters) and valid UTF-8.
// Text nested deeper than the limit is refused before it is read. The text
// is read by RapidJSON's validating reader, which builds the JsonCpp value
// as it goes. Stateless; safe from any thread.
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
  bool rejectDupKeys = false;  // a repeated key in one object fails the parse (else the last wins)
};

// Deepest nesting of arrays and objects in the text, brackets inside strings
// not counted. Works on any text, valid JSON or not.
int nestingDepth(std::string_view text);

// Parses `text` into `*out`. On failure returns false and, when `error` is
// given, sets it to one line: "nested deeper than N levels" or
// "not valid JSON: <reason> at offset N". A leading UTF-8 byte-order mark
// is skipped.
bool parse(std::string_view text, Json::Value* out, std::string* error, const ParseOptions& options = {});

}  // namespace json
}  // namespace engine
