// The network path against the raw libraries doing the same work, each goal
// its own pair (bench/Paired.h):
//   BM_RequestFrame       request text (NetBase::toStyledText) and frame
//                         (compress, CRC, XOR) vs StyledWriter + compress()
//   BM_RequestFrameFresh  the same, each side in a fresh process of its own
//                         (this program run again as a child): the first
//                         requests of a process
//   BM_ReplyDecode        reply block decode and the reply reader's parse vs
//                         uncompress() + one RapidJSON parse
//   BM_LoginSnapshot      a login reply parsed and applied to the pools (the
//                         dispatcher and JsonHelper) vs one RapidJSON parse,
//                         from 100 KB to 2 MB: the ratio must stay flat
//   BM_LoginSnapshotFightPower  the same with the game's fight power of
//                         every hero (LogicHelper's hook), which a login in
//                         the game also computes; no goal yet
#include <benchmark/benchmark.h>
#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Pool/HeroPool.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/PackagePool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Frame.h"
#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Paired.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/ChildProcess.h"

namespace {

std::string g_self;  // this program, for the fresh-process children

// A request object whose styled text is about `bytes` long: the envelope and
// a formation-like list of entries.
Json::Value requestValue(size_t bytes) {
  Json::Value v(Json::objectValue);
  v["action"] = "formation.save";
  v["id"] = 0;
  v["sessionid"] = "4f1c2b7e9a";
  v["version"] = "1.0.3";
  v["heros"] = Json::Value(Json::arrayValue);
  while (NetBase::toStyledText(v).size() < bytes) {
    Json::Value e(Json::objectValue);
    const int i = static_cast<int>(v["heros"].size());
    e["id"] = 1000 + i;
    e["position"] = i % 3;
    e["name"] = "英雄" + std::to_string(i);
    v["heros"].append(e);
  }
  return v;
}

// The raw side of a request: the library's styled writer and one compress().
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
size_t rawRequest(const Json::Value& v, std::vector<uint8_t>* out) {
  const std::string text = Json::StyledWriter().write(v);
  out->resize(compressBound(text.size()));
  uLongf n = out->size();
  compress(out->data(), &n, reinterpret_cast<const Bytef*>(text.data()), text.size());
  return n;
}
#pragma clang diagnostic pop

size_t oursRequest(const Json::Value& v, std::vector<uint8_t>* out) {
  const std::string text = NetBase::toStyledText(v);
  Frame::buildRequest(text, Frame::kDefaultRequestKey, Frame::kDefaultCheckMask, out);
  return out->size();
}

void BM_RequestFrame(benchmark::State& state) {
  const Json::Value v = requestValue(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> ours, raw;
  benchpair::Pair pair;
  for (auto _ : state) {
    pair.run([&] { benchmark::DoNotOptimize(oursRequest(v, &ours)); },
             [&] { benchmark::DoNotOptimize(rawRequest(v, &raw)); });
  }
  pair.report(state, 1.1);
}
BENCHMARK(BM_RequestFrame)->Arg(4 << 10)->Unit(benchmark::kMicrosecond);

// Child side of BM_RequestFrameFresh: `count` requests of 4 KB on one side
// in this fresh process; prints their thread CPU seconds.
int freshRequestChild(bool ours, int count) {
  const Json::Value v = requestValue(4 << 10);
  std::vector<uint8_t> out;
  const double start = benchpair::threadSeconds();
  for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(ours ? oursRequest(v, &out) : rawRequest(v, &out));
  std::printf("%.9f\n", benchpair::threadSeconds() - start);
  return 0;
}

double runFreshChild(const char* side, int count) {
  testenv::ProgramOptions options;
  options.timeoutSeconds = 60;
  const testenv::ProgramResult r =
      testenv::runProgram(g_self, {"--fresh-request", side, std::to_string(count)}, options);
  return r.exitCode == 0 ? std::atof(r.output.c_str()) : 0;
}

void BM_RequestFrameFresh(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  benchpair::Pair pair;
  for (auto _ : state) {
    if (!pair.addFreshRounds(10, [&](bool ours) { return runFreshChild(ours ? "ours" : "raw", count); }))
      return state.SkipWithError("the child process failed");
  }
  pair.report(state, 1.1);
}
BENCHMARK(BM_RequestFrameFresh)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

// A reply-like JSON text of about `bytes` bytes.
std::string jsonText(size_t bytes) {
  std::string out = "{\"action\":\"hero.upgrade_star\",\"status\":0,\"result\":{\"items\":[";
  for (int i = 0; out.size() < bytes; ++i) {
    if (i) out += ",";
    out += "{\"id\":" + std::to_string(1000 + i) + ",\"count\":" + std::to_string(i % 97) +
           ",\"name\":\"物品" + std::to_string(i) + "\"}";
  }
  return out + "]}}";
}

void BM_ReplyDecode(benchmark::State& state) {
  const std::string text = jsonText(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> frame;
  Frame::buildReply(text, 0x12345678u, Frame::kDefaultCheckMask, &frame);
  std::vector<uint8_t> zlib(compressBound(text.size()));
  uLongf zlibSize = zlib.size();
  compress(zlib.data(), &zlibSize, reinterpret_cast<const Bytef*>(text.data()), text.size());
  Frame::ReplyHeader header;
  Frame::parseReplyHeader(frame.data(), Frame::kDefaultMaxBytes, &header);
  benchpair::Pair pair;
  std::vector<uint8_t> received;
  for (auto _ : state) {
    received = frame;  // decoding consumes the block, as the transport's buffer is consumed
    pair.run(
        [&] {
          // As the transport reads a reply: a new string, parsed in place.
          std::string decoded;
          if (Frame::decodeReplyBlock(received.data() + Frame::kReplyHeaderSize,
                                      received.size() - Frame::kReplyHeaderSize, header.textLength,
                                      &decoded) < 0)
            state.SkipWithError("the reply does not decode");
          rapidjson::Document doc(nullptr, NetHandlerManager::kParseStackCapacity);
          benchmark::DoNotOptimize(NetHandlerManager::parseReplyTextInPlace(&decoded, &doc));
        },
        [&] {
          std::unique_ptr<char[]> out(new char[text.size() + 1]);
          uLongf n = text.size();
          uncompress(reinterpret_cast<Bytef*>(out.get()), &n, zlib.data(), zlibSize);
          out[n] = '\0';
          rapidjson::Document doc;
          doc.Parse(out.get());
          benchmark::DoNotOptimize(doc.IsObject());
        });
  }
  pair.report(state, 1.05);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReplyDecode)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// A login snapshot of about `bytes` bytes: heroes with skills and
// equipment, a full bag, passed levels, in the proportions of a big account
// (about 500 KB for 800 heroes, 2,000 items and 1,500 levels).
std::string loginSnapshot(size_t bytes) {
  const double scale = static_cast<double>(bytes) / (500 << 10);
  const int heroCount = std::max(1, static_cast<int>(800 * scale));
  const int itemCount = std::max(1, static_cast<int>(2000 * scale));
  const int levelCount = std::max(1, static_cast<int>(1500 * scale));
  std::string heros, items, levels;
  for (int i = 1; i <= heroCount; ++i) {
    if (i > 1) heros += ",";
    heros += "\"" + std::to_string(i) + "\":{\"id\":" + std::to_string(i) +
             ",\"level\":30,\"exp\":120,\"star\":3,\"color\":5,\"skills\":{";
    for (int s = 1; s <= 4; ++s) {
      heros += (s > 1 ? "," : "") + std::string("\"") + std::to_string(i * 10 + s) +
               "\":{\"id\":" + std::to_string(i * 10 + s) + ",\"level\":12}";
    }
    heros += "},\"wear\":[";
    for (int w = 1; w <= 6; ++w) {
      heros += (w > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(5000 + w) +
               ",\"star\":2,\"upgrade_star_remaining\":7}";
    }
    heros += "]}";
  }
  for (int i = 0; i < itemCount; ++i) {
    items += (i ? "," : "") + std::string("\"") + std::to_string(9000 + i) +
             "\":{\"id\":" + std::to_string(9000 + i) + ",\"count\":" + std::to_string(1 + i % 50) + "}";
  }
  for (int i = 0; i < levelCount; ++i) {
    levels += (i ? "," : "") + std::string("\"") + std::to_string(1000 + i) +
              "\":{\"id\":" + std::to_string(1000 + i) + ",\"count\":1,\"star\":3}";
  }
  return "{\"action\":\"user.login\",\"status\":0,\"message\":\"\",\"result\":{\"sessionid\":\"s\",\"golds\":"
         "1,"
         "\"diamond\":2,\"energy\":3,\"user_level\":30,\"heros\":{" +
         heros + "},\"package\":{\"supply\":{" + items + "}},\"check_point\":{\"normal\":{" + levels +
         "},\"hard\":{},\"time_walker\":{},\"trial\":{}}}}";
}

void quiet() {
  static bool done = [] {
    engine::setSystemLogMuted(true);
    ::setenv("VELTO_PACKAGE_DIR", VELTO_BENCH_PACKAGE_DIR, 1);
    engine::FileUtils::getInstance()->reset();
    NetHandlerManager::getInstance()->registerHandler();
    return true;
  }();
  (void)done;
}

enum class FightPower { Skipped, Computed };

void loginSnapshotPair(benchmark::State& state, FightPower fight, double goal) {
  quiet();
  if (fight == FightPower::Computed) {
    LogicHelper::getInstance()->attachToParser();
  } else {
    JsonHelper::getInstance()->setHeroFightFunc(nullptr);
  }
  const std::string text = loginSnapshot(static_cast<size_t>(state.range(0)) << 10);
  NetHandlerManager* dispatcher = NetHandlerManager::getInstance();
  benchpair::Pair pair;
  for (auto _ : state) {
    // A login finds the pools empty.
    HeroPool::getInstance()->clear();
    PackagePool::getInstance()->clear();
    LevelPool::getInstance()->clear();
    std::string reply = text;  // the decoded reply the transport hands over
    pair.run(
        [&] {
          dispatcher->activeHanlder(std::move(reply));
          dispatcher->update(0);
        },
        [&] {
          rapidjson::Document doc;
          doc.Parse(text.c_str());
          benchmark::DoNotOptimize(doc.IsObject());
        });
  }
  pair.report(state, goal);
  state.counters["reply_bytes"] = static_cast<double>(text.size());
}

void BM_LoginSnapshot(benchmark::State& state) { loginSnapshotPair(state, FightPower::Skipped, 1.8); }
BENCHMARK(BM_LoginSnapshot)->Arg(100)->Arg(500)->Arg(2048)->Unit(benchmark::kMillisecond);

// FIXME: fight power reads a hero's configuration rows one query at a time
// (its attribute rows and four skill ids); no goal until they are read
// once for all heroes.
void BM_LoginSnapshotFightPower(benchmark::State& state) {
  loginSnapshotPair(state, FightPower::Computed, 0);
}
BENCHMARK(BM_LoginSnapshotFightPower)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_self = argv[0];
  if (argc == 4 && std::strcmp(argv[1], "--fresh-request") == 0)
    return freshRequestChild(std::strcmp(argv[2], "ours") == 0, std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
