/*
 * Parses strict JSON into a JsonCpp value in two passes over the text. A plain character scan
 * first measures the nesting and refuses text that is too deep; then RapidJSON's reader sends
 * events to ValueBuilder, which grows the tree. The builder can stop the reader by returning
 * false, and its flags then tell parse() which message to give. The result is built in a local
 * value and moved out at the end, so a failed parse leaves the caller's value unchanged.
 */
#include "engine/base/JsonText.h"

#include <json/json.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Utf8.h"

namespace engine {
namespace json {

// Does not match bracket kinds, as the depth is all that is wanted: [[1],{}] gives 2. The escaped
// flag covers the one character after a backslash, so an escaped quote does not end the string. A
// closing bracket at depth 0 is ignored, which keeps stray ones from making the count negative.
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

namespace {

// Builds the JsonCpp value from the reader's events. Containers are placed
// in their parent first and filled in place (JsonCpp keeps members at
// stable addresses).
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
 public:
  ValueBuilder(Json::Value* root, bool rejectDupKeys) : root_(root), rejectDupKeys_(rejectDupKeys) {}

  // The reader picks the event by sign and size: 5 comes as Uint, -5 as Int, 5000000000 as Uint64
  // and 1.5 as Double.
  bool Null() { return add(Json::Value()); }
  bool Bool(bool b) { return add(Json::Value(b)); }
  bool Int(int i) { return add(Json::Value(i)); }
  bool Uint(unsigned u) { return add(Json::Value(u)); }
  bool Int64(int64_t i) { return add(Json::Value(static_cast<Json::Int64>(i))); }
  bool Uint64(uint64_t u) { return add(Json::Value(static_cast<Json::UInt64>(u))); }
  bool Double(double d) { return add(Json::Value(d)); }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    if (!wellFormed(s, n)) return false;
    return add(Json::Value(s, s + n));
  }
  bool StartObject() { return open(Json::objectValue); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    if (!wellFormed(s, n)) return false;
    key_.assign(s, n);
    // The open object already holds its earlier members, so a lookup is enough to find a repeat.
    // key_ keeps the name for the error message.
    if (rejectDupKeys_ && open_.back()->isMember(key_)) {
      duplicate_ = true;
      return false;
    }
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(Json::arrayValue); }
  bool EndArray(rapidjson::SizeType) { return close(); }

  bool duplicateKey() const { return duplicate_; }
  bool loneSurrogate() const { return loneSurrogate_; }
  const std::string& key() const { return key_; }

 private:
  // The reader checks the bytes of the text, not what a "\\u" escape
  // decodes to: a lone low surrogate ("\\udc00") decodes to bytes that are
  // no UTF-8 (0xED 0xB0..0xBF ...), which is all this looks for.
  bool wellFormed(const char* s, rapidjson::SizeType n) {
    // The byte search is a quick filter that spares most strings the full check. 0xED also starts
    // valid characters (U+D000 to U+D7FF), so finding it is not yet a fault.
    if (std::memchr(s, 0xED, n) == nullptr || utf8::isValid(std::string_view(s, n))) return true;
    loneSurrogate_ = true;
    return false;
  }

  // Puts a value where the events have got to: the root if nothing is open, the end of an open
  // array, or the member named by key_. A repeated key overwrites the earlier value, which is how
  // the last one wins.
  Json::Value* place(Json::Value v) {
    if (open_.empty()) {
      *root_ = std::move(v);
      return root_;
    }
    Json::Value* parent = open_.back();
    if (parent->isArray()) return &parent->append(std::move(v));
    return &((*parent)[key_] = std::move(v));
  }
  bool add(Json::Value v) {
    place(std::move(v));
    return true;
  }
  bool open(Json::ValueType type) {
    // place() runs before the push, while the parent is still on top of the stack. Because the
    // container is stored under key_ at once, keys inside it can reuse key_.
    open_.push_back(place(Json::Value(type)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Json::Value* root_;
  bool rejectDupKeys_;
  bool duplicate_ = false;
  bool loneSurrogate_ = false;
  std::string key_;
  // Pointers into the tree, innermost open container last. A container gets no new elements while
  // a child of it is open, so the pointers stay good.
  std::vector<Json::Value*> open_;
};

}  // namespace

bool parse(std::string_view text, Json::Value* out, std::string* error, const ParseOptions& options) {
  // A depth equal to the limit passes: with 200, the 201st level is refused.
  if (nestingDepth(text) > options.maxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(options.maxDepth) + " levels";
    return false;
  }
  // The view is shortened, so error offsets count from after the mark.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
  Json::Value value;
  ValueBuilder builder(&value, options.rejectDupKeys);
  rapidjson::MemoryStream bytes(text.data(), text.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
  rapidjson::Reader reader;
  // Iterative: no recursion whatever the nesting; validating: the strings
  // must be well-formed UTF-8.
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
  rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  // When the builder stops the reader, RapidJSON's own code says just that parsing was terminated,
  // so the builder's flags are asked first. For {"a":1,"a":2} with repeats refused, the reason is:
  // repeated key "a".
  if (!result) {
    if (error) {
      std::string reason = builder.duplicateKey()    ? "repeated key \"" + builder.key() + "\""
                           : builder.loneSurrogate() ? "a string escapes half of a surrogate pair"
                                                     : rapidjson::GetParseError_En(result.Code());
      while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
      *error = "not valid JSON: " + reason + " at offset " + std::to_string(result.Offset());
    }
    return false;
  }
  *out = std::move(value);
  return true;
}

}  // namespace json
}  // namespace engine
