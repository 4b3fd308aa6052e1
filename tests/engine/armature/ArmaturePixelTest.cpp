// Skeletal animation drawn by the SDL backend: each bone's display picture
// follows the bone's world transform at the current pose.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/armature/Armature.h"
#include "engine/core/Scene.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using rendertest::at;
using rendertest::near;

const Color4B kRed(230, 30, 30, 255);
const Color4B kBlue(30, 30, 230, 255);
using rendertest::kBlack;

// "body" (a 20 x 40 red picture) stands 30 above the origin; "arm" (a 30 x 10
// blue one) hangs 20 to its right, turned a quarter clockwise, drawn over
// the body. The movement "reach" moves the body 40 to the right in 10 frames.
void writeArmature() {
  const std::string dir = testenv::tempDir() + "arm/";
  ASSERT_TRUE(testenv::writeFlatPng(dir + "body.png", 20, 40, kRed));
  ASSERT_TRUE(testenv::writeFlatPng(dir + "arm.png", 30, 10, kBlue));
  std::ofstream(dir + "puppet.ExportJson")
      << "{\"version\":1,\"armature\":{\"name\":\"puppet\",\"bones\":["
         "{\"name\":\"root\"},"
         "{\"name\":\"body\",\"parent\":\"root\",\"y\":30,\"display\":\"" +
             dir +
             "body.png\"},"
             "{\"name\":\"arm\",\"parent\":\"body\",\"x\":20,\"rotation\":90,\"zOrder\":1,\"display\":\"" +
             dir +
             "arm.png\"}]},"
             "\"animation\":{\"frameRate\":60,\"movements\":[{\"name\":\"reach\",\"duration\":10,"
             "\"bones\":{\"body\":[{\"frame\":0,\"x\":0,\"y\":30},{\"frame\":10,\"x\":40,\"y\":30}]}}]}}";
  ASSERT_TRUE(
      engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo(dir + "puppet.ExportJson"));
}

TEST(ArmaturePixel, EachBoneDrawsItsDisplayWithItsWorldTransform) {
  rendertest::OffscreenFrame frame(240, 120);
  ASSERT_TRUE(frame.ok()) << frame.error();
  writeArmature();
  auto* puppet = engine::armature::Armature::create("puppet");
  ASSERT_NE(puppet, nullptr);
  puppet->setPosition(60, 20);
  frame.scene()->addChild(puppet);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 60, 50), kRed));  // the body's middle
  EXPECT_TRUE(near(at(image, 60, 68), kRed));
  EXPECT_TRUE(near(at(image, 60, 72), kBlack));  // above it
  EXPECT_TRUE(near(at(image, 80, 62), kBlue));   // the arm stands upright: 10 wide, 30 high
  EXPECT_TRUE(near(at(image, 80, 38), kBlue));
  EXPECT_TRUE(near(at(image, 87, 50), kBlack));
  EXPECT_TRUE(near(at(image, 69, 50), kRed));  // the arm is not over the body there

  // Mirroring the node mirrors every bone with it.
  puppet->setScaleX(-1);
  image = frame.draw();
  EXPECT_TRUE(near(at(image, 40, 50), kBlue));
  EXPECT_TRUE(near(at(image, 80, 50), kBlack));
  puppet->setScaleX(1);

  puppet->getAnimation()->play("reach");
  image = frame.draw(12);
  EXPECT_TRUE(near(at(image, 100, 50), kRed));  // the body moved 40 to the right
  EXPECT_TRUE(near(at(image, 60, 50), kBlack));
  EXPECT_TRUE(near(at(image, 120, 50), kBlue));  // and its arm with it
}

}  // namespace
