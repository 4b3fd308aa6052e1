// Small helpers shared by the request classes and reply handlers of the
// game actions: copying built members into a request, and reading the
// integer members of a reply "result" with -1 as "absent". Main thread only.
#pragma once

#include <json/value.h>
#include <rapidjson/fwd.h>

#include <string>

class NetBase;

namespace ReplyMembers {

// Sets every member of `members` (an object) on the request.
void addMembers(NetBase& request, const Json::Value& members);

// The integer member `key` of `result`; -1 when `result` is not an object
// or the member is absent or not a 32-bit integer.
int intMember(const rapidjson::Value& result, const char* key);
// Copies the member into `field` unless it reads as -1.
void copyInt(const rapidjson::Value& result, const char* key, int& field);
// The text member `key` of `result`; empty when `result` is not an object
// or the member is absent or not a text.
std::string textMember(const rapidjson::Value& result, const char* key);

}  // namespace ReplyMembers
