/*
 * Reads typed fields out of JSON objects and keeps the first fault as a message. Most readers ask
 * present() whether there is a value to read, check its type and range, and write the result only
 * after the checks pass. Failures go through fail(), whose false result is returned straight to
 * the caller. Since the error text stays in the reader, a caller may stop at the first false or
 * carry on and look at error() at the end.
 */
#include "engine/base/JsonFields.h"

#include <json/value.h>

#include <cmath>
#include <limits>

namespace engine {
namespace json {

// Later faults are often consequences of the first, so they do not replace it. With where
// "a.json", path "root" and what "missing \"x\"", the text is: a.json: root: missing "x".
bool FieldReader::fail(const std::string& path, const std::string& what) {
  if (error_.empty()) error_ = where_ + ": " + path + ": " + what;
  return false;
}

std::string FieldReader::quoted(const char* key) { return std::string("\"") + key + "\""; }

// The range test matters because a double can be finite and still not fit a float: 1e39 is
// refused, as the largest float is about 3.4e38.
bool FieldReader::isFiniteFloat(const Json::Value& v) {
  if (!v.isNumeric() || v.isBool()) return false;
  double d = v.asDouble();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

bool FieldReader::require(const Json::Value& obj, const char* key, const std::string& path) {
  return (obj.isObject() && obj.isMember(key)) || fail(path, "missing " + quoted(key));
}

bool FieldReader::object(const Json::Value& v, const std::string& path, const char* what) {
  return v.isObject() || fail(path, what);
}

// Returns true when there is a value to read. Otherwise *ok is what the caller must return: true
// for an absent optional key, false with the fault recorded for a required one. A value that is
// not an object counts as lacking the key.
bool FieldReader::present(const Json::Value& obj, const char* key, const std::string& path, Presence presence,
                          bool* ok) {
  if (obj.isObject() && obj.isMember(key)) return true;
  *ok = presence == Presence::Optional || fail(path, "missing " + quoted(key));
  return false;
}

bool FieldReader::array(const Json::Value& obj, const char* key, const std::string& path, Presence presence) {
  bool ok = true;
  if (!present(obj, key, path, presence, &ok)) return ok;
  return obj[key].isArray() || fail(path, quoted(key) + " must be an array");
}

bool FieldReader::number(const Json::Value& obj, const char* key, const std::string& path, float* out,
                         Presence presence) {
  bool ok = true;
  if (!present(obj, key, path, presence, &ok)) return ok;
  const Json::Value& v = obj[key];
  if (!isFiniteFloat(v)) {
    return fail(path, quoted(key) + " must be a finite number");
  }
  *out = static_cast<float>(v.asDouble());
  return true;
}

bool FieldReader::integer(const Json::Value& obj, const char* key, const std::string& path, int* out, int lo,
                          int hi, Presence presence) {
  bool ok = true;
  if (!present(obj, key, path, presence, &ok)) return ok;
  const Json::Value& v = obj[key];
  // Both limits are inclusive. isInt comes before asInt, which throws on values that do not fit.
  // JsonCpp also counts a whole-valued real such as 3.0 as an int, so that passes.
  if (v.isBool() || !v.isInt() || v.asInt() < lo || v.asInt() > hi) {
    return fail(path,
                quoted(key) + " must be an integer in " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  *out = v.asInt();
  return true;
}

bool FieldReader::byte(const Json::Value& obj, const char* key, const std::string& path, unsigned char* out) {
  // Starting from the current value means an absent key writes the same byte back. A value of 256
  // fails in integer() and leaves *out alone.
  int i = *out;
  if (!integer(obj, key, path, &i, 0, 255)) return false;
  *out = static_cast<unsigned char>(i);
  return true;
}

bool FieldReader::boolean(const Json::Value& obj, const char* key, const std::string& path, bool* out,
                          Presence presence) {
  bool ok = true;
  if (!present(obj, key, path, presence, &ok)) return ok;
  if (!obj[key].isBool()) return fail(path, quoted(key) + " must be true or false");
  *out = obj[key].asBool();
  return true;
}

bool FieldReader::string(const Json::Value& obj, const char* key, const std::string& path, std::string* out,
                         Presence presence) {
  bool ok = true;
  if (!present(obj, key, path, presence, &ok)) return ok;
  if (!obj[key].isString()) return fail(path, quoted(key) + " must be a string");
  *out = obj[key].asString();
  return true;
}

// Both elements are checked before either output is written, so a bad second number cannot leave a
// half-read pair. An absent key passes and leaves *given as it was, so the caller must set it to
// false beforehand.
bool FieldReader::pair(const Json::Value& obj, const char* key, const std::string& path, float* a, float* b,
                       bool* given) {
  if (!obj.isObject() || !obj.isMember(key)) return true;
  const Json::Value& v = obj[key];
  if (!v.isArray() || v.size() != 2 || !isFiniteFloat(v[0]) || !isFiniteFloat(v[1])) {
    return fail(path, quoted(key) + " must be an array of two finite numbers");
  }
  *a = static_cast<float>(v[0].asDouble());
  *b = static_cast<float>(v[1].asDouble());
  if (given) *given = true;
  return true;
}

// An absent key succeeds without touching *index; choice() passes in -1 and reads that as "keep
// the default". Matching is exact and case-sensitive. A value that is not a string falls through
// to the same message as an unknown name, which lists the accepted ones.
bool FieldReader::choiceIndex(const Json::Value& obj, const char* key, const std::string& path,
                              const char* const* names, size_t count, int* index) {
  if (!obj.isObject() || !obj.isMember(key)) return true;
  const Json::Value& v = obj[key];
  if (v.isString()) {
    for (size_t i = 0; i < count; ++i) {
      if (v.asString() == names[i]) {
        *index = static_cast<int>(i);
        return true;
      }
    }
  }
  std::string all;
  for (size_t i = 0; i < count; ++i) all += std::string(i == 0 ? "" : ", ") + "\"" + names[i] + "\"";
  return fail(path, quoted(key) + " must be one of " + all);
}

}  // namespace json
}  // namespace engine
