// Cost of opening a window from its layout file: building the widget tree
// from the parsed (cached) file, and a first load that parses it, against
// JsonCpp parsing the same text (what any JSON-based loader pays at least).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "engine/base/Console.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutData.h"
#include "engine/ui/LayoutReader.h"

namespace {

const std::string kFile = "velto/samples/layout_sample.json";

std::string sampleText() {
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(VELTO_BENCH_PACKAGE_DIR);
  return engine::FileUtils::getInstance()->getStringFromFile(kFile).value_or("");
}

void BM_RawJsonCppParse(benchmark::State& state) {
  std::string text = sampleText();
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (auto _ : state) {
    Json::Value doc;
    std::string error;
    bool ok = reader->parse(text.data(), text.data() + text.size(), &doc, &error);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_RawJsonCppParse);

void BM_ParseLayout(benchmark::State& state) {
  std::string text = sampleText();
  engine::setSystemLogMuted(true);
  for (auto _ : state) {
    std::string error;
    auto layout = engine::ui::parseLayout(text, kFile, &error);
    benchmark::DoNotOptimize(layout);
  }
}
BENCHMARK(BM_ParseLayout);

// Opening a window again: the file is parsed once, each open builds widgets.
void BM_WidgetTreeFromCachedLayout(benchmark::State& state) {
  sampleText();
  engine::setSystemLogMuted(true);  // the sample names pictures that are not packaged
  auto* reader = engine::ui::LayoutReader::getInstance();
  for (auto _ : state) {
    engine::AutoreleasePool pool;
    benchmark::DoNotOptimize(reader->widgetFromJsonFile(kFile));
  }
}
BENCHMARK(BM_WidgetTreeFromCachedLayout);

}  // namespace

BENCHMARK_MAIN();
