/*
 * Checks that the cache of image sizes stays within its bound while many different names are asked
 * for, and that sizes are still right afterwards. The image is only a hand-made PNG header, which
 * is enough because only its size is read.
 */
#include "engine/ui/UIResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

// A minimal PNG header of the given size.
void writePng(const std::string& path, unsigned w, unsigned h) {
  unsigned char bytes[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int i = 0; i < 4; ++i) {
    // PNG stores sizes with the high byte first: a width of 30 becomes 0, 0, 0, 30.
    bytes[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    bytes[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(UIResources, ImageSizesAreCachedUpToABoundWhateverNamesComeBy) {
  const std::string root = testenv::makeTempSubdir("ui-resources");
  writePng(root + "a.png", 30, 20);
  engine::FileUtils::getInstance()->setSearchPaths({root});
  engine::ui::purgeImageSizes();
  engine::LogCapture quiet;
  EXPECT_FLOAT_EQ(engine::ui::imageSize("a.png").width, 30);
  // Runs to more than twice the bound with names that have no file, so failed lookups are held to
  // the limit as well.
  for (size_t i = 0; i < engine::ui::kMaxCachedImageSizes * 2 + 10; ++i) {
    engine::ui::imageSize("missing/" + std::to_string(i) + ".png");
    ASSERT_LE(engine::ui::cachedImageSizeCount(), engine::ui::kMaxCachedImageSizes);
  }
  // Still answered correctly once the cache has been emptied.
  EXPECT_FLOAT_EQ(engine::ui::imageSize("a.png").height, 20);
  engine::ui::purgeImageSizes();
  EXPECT_EQ(engine::ui::cachedImageSizeCount(), 0u);
  // The search paths belong to a singleton and would otherwise carry over into later tests.
  engine::FileUtils::getInstance()->reset();
}

}  // namespace
