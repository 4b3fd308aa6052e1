#include "engine/base/JsonText.h"

#include <json/json.h>

#include <memory>

namespace engine {
namespace json {

int nestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool parse(std::string_view text, Json::Value* out, std::string* error, const ParseOptions& options) {
  if (nestingDepth(text) > options.maxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(options.maxDepth) + " levels";
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["rejectDupKeys"] = options.rejectDupKeys;
  builder["failIfExtra"] = options.failIfExtra;
  // Above the pre-check, so JsonCpp's own limit (which throws) is never met.
  builder["stackLimit"] = options.maxDepth * 2 + 8;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string jsonError;
  if (reader->parse(text.data(), text.data() + text.size(), out, &jsonError)) return true;
  if (error) {
    for (auto& c : jsonError) {
      if (c == '\n') c = ' ';
    }
    while (!jsonError.empty() && jsonError.back() == ' ') jsonError.pop_back();
    *error = "not valid JSON: " + jsonError;
  }
  return false;
}

}  // namespace json
}  // namespace engine
