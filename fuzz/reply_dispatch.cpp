// Feeds arbitrary reply texts through the client's dispatcher (routing on
// the worker side, then one frame of dispatch with every registered handler)
// and through every JsonHelper section parser, on the real pools. Must never
// crash or leak, whatever the text.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Data/Pool/JsonHelper.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setSystemLogMuted(true);
  ::setenv("VELTO_PACKAGE_DIR", VELTO_FUZZ_PACKAGE_DIR, 1);
  ::setenv("VELTO_WRITABLE_PATH", VELTO_FUZZ_WRITABLE_DIR, 1);
  engine::FileUtils::getInstance()->reset();
  NetHandlerManager::getInstance()->registerHandler();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  NetHandlerManager* dispatcher = NetHandlerManager::getInstance();
  dispatcher->activeHanlder(text.c_str());
  dispatcher->update(1.0f / 60);

  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
  if (doc.HasParseError() || !doc.IsObject()) return 0;
  auto it = doc.FindMember("result");
  const rapidjson::Value& r = it != doc.MemberEnd() ? it->value : static_cast<const rapidjson::Value&>(doc);
  JsonHelper* h = JsonHelper::getInstance();
  h->parseHeros(r);
  h->parsePackage(r);
  h->parseBattleInfo(r);
  h->parseTaskLists(r);
  h->parseActivityLists(r);
  h->parseOneDraw(r);
  h->parseTenDraw(r);
  h->parseHotDraw(r);
  h->setFreeDraw(r);
  h->parseMailList(r);
  h->getUseReadMailId(r);
  h->parsePvpGetRival(r);
  h->parsePvpRankList(r);
  h->parseGetPveRival(r);
  h->parseMyPvp(r);
  h->parseMyPve(r);
  h->parseGetVipInfo(r);
  h->parseStoreInfo(r);
  h->parseRankList(r);
  h->parseUserInfo(r);
  h->getRivalInfo(JsonHelper::kArenaTopList, r);
  return 0;
}
