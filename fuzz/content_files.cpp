// Fuzzes the two content formats a download may replace: layout files
// (parsed, then built into a widget tree) and skeletal animation files
// (parsed, then played for a few frames). The first byte picks the format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Console.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutData.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setSystemLogMuted(true), true);
  (void)quiet;
  if (size < 1) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  if (data[0] & 1) {
    auto file = engine::armature::parseArmatureFile(text, "fuzz.ExportJson", &error);
    if (!file) return 0;
    engine::armature::ArmatureAnimation anim(file, nullptr);
    for (int m = 0; m < anim.getMovementCount() && m < 4; ++m) {
      anim.playWithIndex(m, m, m % 2);
      for (int f = 0; f < 8; ++f) anim.update(1.0f / 7);
    }
  } else {
    auto layout = engine::ui::parseLayout(text, "fuzz.json", &error);
    if (!layout) return 0;
    engine::AutoreleasePool pool;
    engine::ui::LayoutReader::createWidget(layout->root);
  }
  return 0;
}
