// The texture cache over a real SDL device: pictures by name, a byte cap
// that drops the least recently used unused textures, and unused textures
// released when the scene changes.
#include "engine/renderer/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;

// Writes a flat picture and returns its full path. The tests share one directory under the
// temporary one, so they use different names. A failed write is recorded but the path is returned
// all the same.
std::string picture(const std::string& name, int w, int h) {
  std::string path = testenv::tempDir() + "cache/" + name;
  EXPECT_TRUE(testenv::writeFlatPng(path, w, h, Color4B(10, 20, 30, 255)));
  return path;
}

TEST(TextureCachePixel, KeepsOneTexturePerNameAndCountsItsBytes) {
  rendertest::OffscreenFrame frame(64, 64);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::TextureCache& cache = frame.renderer().getTextureCache();
  const std::string a = picture("a.png", 16, 8);
  engine::Texture2D* first = cache.get(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPixelsWide(), 16);
  EXPECT_EQ(cache.get(a), first);
  // The same file by a name the search finds is the same texture.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // The search paths belong to a shared object, so they are saved here and put back before other
  // tests can see the change.
  const std::vector<std::string> paths = files->getSearchPaths();
  files->addSearchPath(testenv::tempDir() + "cache/", true);
  EXPECT_EQ(cache.get("a.png"), first);
  files->setSearchPaths(paths);
  // Four bytes a pixel give 512 for the 16 x 8 picture. A second texture made for the short name
  // would have doubled that.
  EXPECT_EQ(cache.getBytes(), 16u * 8 * 4);
  // The grey variant is a texture of its own.
  engine::Texture2D* grey = cache.get(a, engine::TextureVariant::Grey);
  EXPECT_NE(grey, first);
  EXPECT_EQ(cache.getCount(), 2u);
}

TEST(TextureCachePixel, OverItsCapItDropsTheLeastRecentlyUsedUnusedTexturesOnly) {
  rendertest::OffscreenFrame frame(64, 64);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::TextureCache& cache = frame.renderer().getTextureCache();
  const size_t each = 32 * 32 * 4;
  // Room for three pictures of 4096 bytes each, 12288 in all.
  cache.setByteLimit(3 * each);
  const std::string a = picture("ca.png", 32, 32), b = picture("cb.png", 32, 32),
                    c = picture("cc.png", 32, 32), d = picture("cd.png", 32, 32);
  // Picture a is the oldest, so without this reference it would be the first to go when d arrives.
  engine::RefPtr<engine::Texture2D> held = cache.get(a);  // a node holds it
  cache.get(b);
  cache.get(c);
  cache.get(b);  // b is more recent than c now
  cache.get(d);  // one over the cap: c goes (a is held)
  EXPECT_TRUE(cache.contains(a));
  EXPECT_TRUE(cache.contains(b));
  EXPECT_FALSE(cache.contains(c));
  EXPECT_TRUE(cache.contains(d));
  // Dropping c alone brings the total from 16384 back to the cap; nothing more may go.
  EXPECT_EQ(cache.getBytes(), 3 * each);

  // When everything is held the cap cannot be kept: one log line, nothing lost.
  engine::LogCapture log;
  cache.setByteLimit(each);
  // Both are now held as well, so with a there are 12288 bytes in use against a cap of 4096,
  // before the fifth picture is even loaded.
  engine::RefPtr<engine::Texture2D> b2 = cache.get(b), d2 = cache.get(d);
  cache.get(picture("ce.png", 32, 32));
  EXPECT_TRUE(log.contains("exceed the cap"));
  // A texture that something still holds must stay usable even when the cache is over its cap.
  EXPECT_TRUE(held->isValid());
  EXPECT_TRUE(cache.contains(a));
}

TEST(TextureCachePixel, ASceneChangeReleasesWhatTheOldSceneDrew) {
  rendertest::OffscreenFrame frame(64, 64);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::TextureCache& cache = frame.renderer().getTextureCache();
  const std::string oldPic = picture("old.png", 8, 8), newPic = picture("new.png", 8, 8);
  frame.scene()->addChild(engine::Sprite::create(oldPic));
  frame.draw();
  EXPECT_TRUE(cache.contains(oldPic));
  engine::Scene* next = engine::Scene::create();
  // This sprite is made while the old scene is still the running one; the release that comes with
  // the change must not cost the new scene its picture.
  next->addChild(engine::Sprite::create(newPic));
  engine::Director::getInstance()->replaceScene(next);
  // This one draw has to carry out the change, release the old texture and draw the new scene.
  frame.draw();
  EXPECT_FALSE(cache.contains(oldPic));
  EXPECT_TRUE(cache.contains(newPic));  // drawn by the running scene
}

TEST(TextureCachePixel, AfterTheFilesChangeNodesShowTheNewPictures) {
  rendertest::OffscreenFrame frame(64, 64);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::string path = testenv::tempDir() + "cache/updated.png";
  ASSERT_TRUE(testenv::writeFlatPng(path, 16, 16, Color4B(255, 0, 0, 255)));
  engine::Sprite* sprite = engine::Sprite::create(path);
  // The centre of the 64 x 64 frame. The 16 x 16 sprite covers about 24 to 40 on both axes, so the
  // pixel read at (32, 32) lies well inside it.
  sprite->setPosition(32, 32);
  frame.scene()->addChild(sprite);
  EXPECT_TRUE(rendertest::near(rendertest::at(frame.draw(), 32, 32), Color4B(255, 0, 0, 255)));
  // Path and size stay the same; just the colour differs, so a changed pixel can come from nothing
  // but rereading the file.
  ASSERT_TRUE(testenv::writeFlatPng(path, 16, 16, Color4B(0, 0, 255, 255)));  // a resource update
  EXPECT_TRUE(
      rendertest::near(rendertest::at(frame.draw(), 32, 32), Color4B(255, 0, 0, 255)));  // not yet told
  // This call is the signal that files may have changed. The sprite is not touched, yet its next
  // draw must show the new picture.
  engine::FileUtils::getInstance()->purgeCachedEntries();
  EXPECT_TRUE(rendertest::near(rendertest::at(frame.draw(), 32, 32), Color4B(0, 0, 255, 255)));
}

TEST(TextureCachePixel, BrokenPicturesAreLoggedOnceAndDrawNothing) {
  rendertest::OffscreenFrame frame(64, 64);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::TextureCache& cache = frame.renderer().getTextureCache();
  const std::string dir = testenv::tempDir() + "broken/";
  engine::FileUtils::createDirectories(dir);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string png;
  {
    // A valid PNG serves as raw material for the cut and the oversized case.
    std::string good = picture("good.png", 4, 4);
    std::ifstream in(good, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string huge = png;
  // A PNG keeps its width as four big-endian bytes at offset 16, after 8 bytes of signature, 4 of
  // chunk length and 4 of chunk type. 00 01 00 00 is 65536.
  huge[16] = '\x00', huge[17] = '\x01', huge[18] = '\x00', huge[19] = '\x00';  // 65536 wide
  // The cut and huge files still begin with the PNG signature, so they are recognised and fail
  // while being read. The other two are turned down by their first bytes.
  const Case cases[] = {
      {"cut.png", png.substr(0, png.size() / 2), "cannot read the image"},
      {"gif.png", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
      {"empty.png", "", "not a PNG or JPEG"},
      {"huge.png", huge, "cannot read the image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir + c.name, std::ios::binary) << c.bytes;
    engine::LogCapture log;
    engine::Sprite* sprite = engine::Sprite::create(dir + c.name);
    // Creation may or may not yield a sprite for a broken picture; both outcomes are accepted
    // here.
    if (sprite) frame.scene()->addChild(sprite);
    frame.draw(2);
    EXPECT_EQ(cache.get(dir + c.name), nullptr);
    // Creating, drawing and the direct get all ask for the same picture, but only one line may
    // appear. Sprites of earlier cases are still in the scene and share some of the reasons, so
    // this also shows that they are not logged again.
    EXPECT_EQ(log.count(c.reason), 1u);
  }
}

}  // namespace
