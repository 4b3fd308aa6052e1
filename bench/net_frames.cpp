// Transport and dispatch costs against the raw libraries doing the same work:
//   BM_FrameRoundTrip     request frame build + reply frame decode (ours)
//   BM_RawZlibRoundTrip   zlib compress + uncompress of the same text
//   BM_DispatchLoginSnapshot  a ~500 KB login reply through the dispatcher
//                             (one parse) and JsonHelper into the pools
//   BM_ParseTwiceThenApply    the same with a second parse of the text, as a
//                             routing parse plus an applying parse would do
//   BM_RawRapidJsonParse      one RapidJSON parse of the same text
// Compare the pairs: time(ours) / time(raw) is the ratio.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Data/Pool/JsonHelper.h"
#include "Net/NetSocket/Frame.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace {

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

// A login snapshot of about 500 KB: many heroes with skills and equipment,
// a full bag, many passed levels.
std::string loginSnapshot() {
  std::string heros, items, levels;
  for (int i = 1; i <= 800; ++i) {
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
  for (int i = 0; i < 2000; ++i) {
    items += (i ? "," : "") + std::string("\"") + std::to_string(9000 + i) +
             "\":{\"id\":" + std::to_string(9000 + i) + ",\"count\":" + std::to_string(1 + i % 50) + "}";
  }
  for (int i = 0; i < 1500; ++i) {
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

void BM_FrameRoundTrip(benchmark::State& state) {
  const std::string text = jsonText(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> reply;
  Frame::buildReply(text, 0x12345678u, Frame::kDefaultCheckMask, &reply);
  std::vector<uint8_t> request;
  std::string decoded;
  for (auto _ : state) {
    Frame::buildRequest(text, Frame::kDefaultRequestKey, Frame::kDefaultCheckMask, &request);
    Frame::ReplyHeader header;
    Frame::parseReplyHeader(reply.data(), Frame::kDefaultMaxBytes, &header);
    Frame::decodeReplyBlock(reply.data() + 8, reply.size() - 8, header.textLength, &decoded);
    benchmark::DoNotOptimize(request.data());
    benchmark::DoNotOptimize(decoded.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()) * 2);
}
BENCHMARK(BM_FrameRoundTrip)->Arg(4 << 10)->Arg(1 << 20);

void BM_RawZlibRoundTrip(benchmark::State& state) {
  const std::string text = jsonText(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> compressed(compressBound(text.size()));
  uLongf n = compressed.size();
  compress(compressed.data(), &n, reinterpret_cast<const Bytef*>(text.data()), text.size());
  std::vector<uint8_t> scratch(compressed.size());
  std::string out(text.size(), '\0');
  for (auto _ : state) {
    uLongf c = scratch.size();
    compress(scratch.data(), &c, reinterpret_cast<const Bytef*>(text.data()), text.size());
    uLongf u = out.size();
    uncompress(reinterpret_cast<Bytef*>(out.data()), &u, compressed.data(), n);
    benchmark::DoNotOptimize(scratch.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()) * 2);
}
BENCHMARK(BM_RawZlibRoundTrip)->Arg(4 << 10)->Arg(1 << 20);

void BM_DispatchLoginSnapshot(benchmark::State& state) {
  quiet();
  const std::string text = loginSnapshot();
  for (auto _ : state) {
    NetHandlerManager::getInstance()->activeHanlder(text.c_str());
    NetHandlerManager::getInstance()->update(0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DispatchLoginSnapshot)->Unit(benchmark::kMillisecond);

void BM_ParseTwiceThenApply(benchmark::State& state) {
  quiet();
  const std::string text = loginSnapshot();
  for (auto _ : state) {
    rapidjson::Document routing;
    routing.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    benchmark::DoNotOptimize(routing.IsObject());
    NetHandlerManager::getInstance()->activeHanlder(text.c_str());
    NetHandlerManager::getInstance()->update(0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseTwiceThenApply)->Unit(benchmark::kMillisecond);

void BM_RawRapidJsonParse(benchmark::State& state) {
  const std::string text = loginSnapshot();
  for (auto _ : state) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    benchmark::DoNotOptimize(doc.IsObject());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RawRapidJsonParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
