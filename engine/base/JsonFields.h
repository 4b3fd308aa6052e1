// Typed reads of the fields of JSON objects that come from outside the
// program (layout files, animation files). Each read checks the value's type
// and range; the first fault is kept as one line, "<where>: <path>: <what>",
// worded the same for every file format. One reader per parse; not shared
// between threads.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace Json {
class Value;
}

namespace engine {
namespace json {

class FieldReader {
 public:
  enum class Presence { Optional, Required };

  // `where` names the file (or other source) in every message.
  explicit FieldReader(std::string where) : where_(std::move(where)) {}

  // Records `what` at `path` unless a fault is already recorded; always false,
  // so a parse can `return fail(...)`.
  bool fail(const std::string& path, const std::string& what);
  const std::string& error() const { return error_; }
  const std::string& where() const { return where_; }

  // "missing \"key\"" unless `obj` has `key`.
  bool require(const Json::Value& obj, const char* key, const std::string& path);
  // `v` is an object, or the fault is "<what>" (default "must be a JSON object").
  bool object(const Json::Value& v, const std::string& path, const char* what = "must be a JSON object");

  // Each read below leaves `*out` untouched when the key is absent and
  // optional, and fails without touching it when the value is of the wrong
  // type or out of range.
  bool array(const Json::Value& obj, const char* key, const std::string& path,
             Presence presence = Presence::Optional);
  bool number(const Json::Value& obj, const char* key, const std::string& path, float* out,
              Presence presence = Presence::Optional);
  bool integer(const Json::Value& obj, const char* key, const std::string& path, int* out, int lo, int hi,
               Presence presence = Presence::Optional);
  bool byte(const Json::Value& obj, const char* key, const std::string& path, unsigned char* out);
  bool boolean(const Json::Value& obj, const char* key, const std::string& path, bool* out,
               Presence presence = Presence::Optional);
  bool string(const Json::Value& obj, const char* key, const std::string& path, std::string* out,
              Presence presence = Presence::Optional);
  // [a, b] of finite numbers; `*given` (when passed) is set once read.
  bool pair(const Json::Value& obj, const char* key, const std::string& path, float* a, float* b,
            bool* given = nullptr);
  // One of the named strings in `options`, stored as its value.
  template <class E, size_t N>
  bool choice(const Json::Value& obj, const char* key, const std::string& path,
              const std::pair<const char*, E> (&options)[N], E* out) {
    const char* names[N];
    for (size_t i = 0; i < N; ++i) names[i] = options[i].first;
    int index = -1;
    if (!choiceIndex(obj, key, path, names, N, &index)) return false;
    if (index >= 0) *out = options[index].second;
    return true;
  }

  // Whether `v` is a finite number that a float holds (a JSON boolean is not
  // a number).
  static bool isFiniteFloat(const Json::Value& v);
  // "\"key\"", the way every message names a field.
  static std::string quoted(const char* key);

 private:
  // The index in `names` of the value at `key`; -1 when the key is absent.
  bool choiceIndex(const Json::Value& obj, const char* key, const std::string& path, const char* const* names,
                   size_t count, int* index);
  // Absent optional keys pass; absent required keys fail.
  bool present(const Json::Value& obj, const char* key, const std::string& path, Presence presence, bool* ok);

  std::string where_;
  std::string error_;
};

}  // namespace json
}  // namespace engine
