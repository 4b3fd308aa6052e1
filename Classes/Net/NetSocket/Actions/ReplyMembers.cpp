/*
 * Moves built members onto a request and reads single members from a reply, turning a missing or
 * mistyped one into -1 or an empty string.
 */
#include "Net/NetSocket/Actions/ReplyMembers.h"

#include <rapidjson/document.h>

#include "Net/NetSocket/NetBase.h"

namespace ReplyMembers {

void addMembers(NetBase& request, const Json::Value& members) {
  if (!members.isObject()) return;
  for (const std::string& name : members.getMemberNames()) request.addParam(name, members[name]);
}

int intMember(const rapidjson::Value& result, const char* key) {
  if (!result.IsObject()) return -1;
  auto it = result.FindMember(key);
  return it != result.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : -1;
}

void copyInt(const rapidjson::Value& result, const char* key, int& field) {
  const int v = intMember(result, key);
  // Zero is copied, so gold can drop to 0, but a genuine -1 looks absent and leaves field
  // unchanged.
  if (v != -1) field = v;
}

std::string textMember(const rapidjson::Value& result, const char* key) {
  if (!result.IsObject()) return std::string();
  auto it = result.FindMember(key);
  if (it == result.MemberEnd() || !it->value.IsString()) return std::string();
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace ReplyMembers
