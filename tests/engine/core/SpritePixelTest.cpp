// Sprites drawn by the SDL backend off screen: flat-colour pictures let the
// tests check exact pixels of the transform, flips, tint and opacity.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/renderer/GLProgram.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using rendertest::at;
using rendertest::near;

const Color4B kRed(220, 40, 30, 255);
const Color4B kBlue(30, 60, 210, 255);
using rendertest::kBlack;

// A failed write is recorded against the running test but does not stop it, and the path is
// returned either way. The same name gives the same file, so different pictures need different
// names.
std::string picture(const std::string& name, const engine::Image& image) {
  std::string path = testenv::tempDir() + "sprites/" + name;
  EXPECT_TRUE(testenv::writePng(path, image));
  return path;
}

// Every sampled pixel (every `step`th on both axes) whose centre lies
// clearly inside the node's rectangle shows `inside`, every one clearly
// outside shows black. Failures stop after a few lines.
void expectCovers(const engine::Image& frame, const engine::Node* node, const Color4B& inside, int step = 5) {
  // Samples are taken back into the node's own space, where its rectangle is upright and starts at
  // (0, 0). Rotation, mirroring and anchor then need no cases of their own.
  const engine::AffineTransform toLocal = node->getNodeToWorldTransform().inverse();
  const engine::Size& size = node->getContentSize();
  // A band of at least 1.5 pixels on both sides of the edge, in local units: scales of 2 and 1.5
  // give 1.5 / 1.5 = 1. It reads only the node's own scale, so it expects unscaled parents, one
  // design unit per pixel and a scale that is not zero.
  const float margin = 1.5f / std::min(std::fabs(node->getScaleX()), std::fabs(node->getScaleY()));
  int in = 0, out = 0;
  int wrong = 0;
  // Starts in the middle of the first step: 2, 7, 12 for a step of 5, and 0 for a step of 1, which
  // visits every pixel.
  for (int py = step / 2; py < frame.height; py += step) {
    for (int px = step / 2; px < frame.width; px += step) {
      // Image rows count down from the top while design y counts up, so row 0 of a 160-pixel frame
      // is y = 159.5. The halves select the pixel's centre.
      Vec2 p = toLocal.apply(Vec2(px + 0.5f, frame.height - py - 0.5f));
      bool clearlyIn =
          p.x > margin && p.y > margin && p.x < size.width - margin && p.y < size.height - margin;
      bool clearlyOut =
          p.x < -margin || p.y < -margin || p.x > size.width + margin || p.y > size.height + margin;
      // Pixels on the edge may be partly covered or rounded either way, so they are not judged.
      if (!clearlyIn && !clearlyOut) continue;
      ++(clearlyIn ? in : out);
      auto shown = near(frame.pixel(px, py), clearlyIn ? inside : kBlack);
      // The count goes up only for a bad pixel, because && stops before it otherwise. The first
      // five are described and the rest only counted for the total below.
      if (!shown && ++wrong <= 5)
        ADD_FAILURE() << (clearlyIn ? "inside" : "outside") << " at " << px << "," << py << ": "
                      << shown.message();
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels off";
  // Guards against a pass without evidence, such as a node out of the frame. The plain 40 x 20
  // sprite gives 8 x 4 = 32 inside samples.
  EXPECT_GT(in, 20);
  EXPECT_GT(out, 20);
}

TEST(SpritePixel, CoversExactlyItsTransformedRectangle) {
  struct Case {
    const char* what;
    float scaleX, scaleY, rotation;
    Vec2 anchor;
  };
  // In the mirrored case the anchor lies 10 units into the 40-unit width. Scaled by -2 around x =
  // 100, the sprite reaches from 120 down to 40; without the mirroring it would cover 80 to 160.
  const Case cases[] = {
      {"plain", 1, 1, 0, Vec2::ANCHOR_MIDDLE},
      {"scaled", 2, 1.5f, 0, Vec2::ANCHOR_MIDDLE},
      {"rotated a quarter", 2, 2, 90, Vec2::ANCHOR_MIDDLE},
      {"rotated and scaled", 1.5f, 3, 30, Vec2::ANCHOR_MIDDLE},
      {"anchored at a corner", 1, 1, -45, Vec2::ANCHOR_BOTTOM_LEFT},
      {"mirrored by a negative scale", -2, 1, 0, Vec2(0.25f, 0.5f)},
  };
  const std::string red = picture("red.png", testenv::flatImage(40, 20, kRed));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rendertest::OffscreenFrame frame(200, 160);
    ASSERT_TRUE(frame.ok()) << frame.error();
    engine::Sprite* sprite = engine::Sprite::create(red);
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(c.anchor);
    sprite->setPosition(100, 80);
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);
    frame.scene()->addChild(sprite);
    expectCovers(frame.draw(), sprite, kRed);
  }
}

// Pictures as large as a window's backdrop drawn one texel per pixel, also
// turned: every pixel inside shows the picture's fill, none its darker edge.
// SDL's software renderer once drew a column of the edge inside such a
// triangle (at x = 680 of a 1024 x 615 backdrop).
TEST(SpritePixel, ALargePictureShowsNoStrayColumnOfItsEdge) {
  struct Case {
    int width, height;
    float rotation;
  };
  const Case cases[] = {{1024, 615, 0}, {960, 640, 0}, {1024, 768, 0}, {1024, 615, 20}, {1024, 615, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " turned " << c.rotation);
    // The whole picture starts in half-bright red, and the fill below leaves only a frame one
    // pixel wide of it.
    engine::Image edged =
        testenv::flatImage(c.width, c.height, Color4B(kRed.r / 2, kRed.g / 2, kRed.b / 2, 255));
    testenv::fillRect(&edged, 1, 1, c.width - 2, c.height - 2, kRed);
    // Has to hold the turned pictures as well: the diagonal of 1024 x 615 is about 1194.
    rendertest::OffscreenFrame frame(1200, 1200);
    ASSERT_TRUE(frame.ok()) << frame.error();
    engine::Sprite* sprite = engine::Sprite::create(
        picture("edged_" + std::to_string(c.width) + "_" + std::to_string(c.height) + ".png", edged));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(600, 600);
    sprite->setRotation(c.rotation);
    frame.scene()->addChild(sprite);
    // A step of 1, since a single stray column could fall between samples taken 5 apart. The
    // picture's dark edge is 1 unit wide and lies within the 1.5-unit margin, so it is not judged
    // itself.
    expectCovers(frame.draw(), sprite, kRed, 1);
  }
}

// A quarter turn keeps the rectangle on the screen's axes: SDL's software
// renderer would draw it as an unturned copy unless the device avoids that.
TEST(SpritePixel, AQuarterTurnIsClockwiseAroundTheAnchor) {
  rendertest::OffscreenFrame frame(200, 200);
  ASSERT_TRUE(frame.ok()) << frame.error();
  // Left half red, right half blue: after a clockwise quarter turn the red
  // half is on top.
  engine::Image halves = testenv::flatImage(40, 20, kRed);
  testenv::fillRect(&halves, 20, 0, 20, 20, kBlue);
  engine::Sprite* sprite = engine::Sprite::create(picture("halves.png", halves));
  sprite->setPosition(100, 100);
  sprite->setRotation(90);
  frame.scene()->addChild(sprite);
  engine::Image image = frame.draw();
  // Design y points up, so 112 is above the centre. The turned sprite covers x 90 to 110 and y 80
  // to 120. The last point, (112, 100), would be covered only if the sprite had stayed unturned.
  EXPECT_TRUE(near(at(image, 100, 112), kRed));
  EXPECT_TRUE(near(at(image, 100, 88), kBlue));
  EXPECT_TRUE(near(at(image, 112, 100), kBlack));
}

TEST(SpritePixel, FlipsMirrorThePictureInPlace) {
  engine::Image quarters = testenv::flatImage(40, 40, kRed);
  testenv::fillRect(&quarters, 20, 0, 20, 20, kBlue);  // top right
  const std::string path = picture("quarters.png", quarters);
  struct Case {
    bool flipX, flipY;
    Vec2 blueAt;  // design point of the blue quarter's middle
  };
  // The sprite covers 80 to 120 on both axes, so the quarters have their middles at 90 and 110. A
  // flip in x moves blue from (110, 110) to (90, 110).
  const Case cases[] = {{false, false, Vec2(110, 110)},
                        {true, false, Vec2(90, 110)},
                        {false, true, Vec2(110, 90)},
                        {true, true, Vec2(90, 90)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flipX) + std::to_string(c.flipY));
    rendertest::OffscreenFrame frame(200, 200);
    ASSERT_TRUE(frame.ok()) << frame.error();
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setPosition(100, 100);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    frame.scene()->addChild(sprite);
    engine::Image image = frame.draw();
    EXPECT_TRUE(near(at(image, c.blueAt.x, c.blueAt.y), kBlue));
    // The point mirrored through the centre (100, 100) lies in the opposite quarter, which is red
    // whichever way the picture is flipped.
    EXPECT_TRUE(near(at(image, 200 - c.blueAt.x, 200 - c.blueAt.y), kRed));
    EXPECT_EQ(engine::Rect(80, 80, 40, 40), sprite->getBoundingBox());  // flips do not move it
  }
}

TEST(SpritePixel, OpacityBlendsOverWhatIsBelowAndColourTints) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::string white = picture("white.png", testenv::flatImage(20, 20, Color4B(255, 255, 255, 255)));
  engine::Sprite* faded = engine::Sprite::create(white);
  faded->setPosition(25, 50);
  faded->setOpacity(128);
  engine::Sprite* tinted = engine::Sprite::create(white);
  tinted->setPosition(75, 50);
  tinted->setColor(engine::Color3B(255, 128, 0));
  // Opacity cascades from a parent that asks for it.
  engine::Node* group = engine::Node::create();
  // Without this the group's opacity would not reach the child, which would then be drawn in full
  // white.
  group->setCascadeOpacityEnabled(true);
  group->setOpacity(128);
  engine::Sprite* child = engine::Sprite::create(white);
  child->setPosition(50, 15);
  group->addChild(child);
  frame.scene()->addChild(faded);
  frame.scene()->addChild(tinted);
  frame.scene()->addChild(group);
  engine::Image image = frame.draw();
  // White at opacity 128 over black gives 255 x 128 / 255 = 128. The child reaches the same value
  // through its parent alone, and the tinted sprite shows the tint itself because white times a
  // colour is that colour.
  EXPECT_TRUE(near(at(image, 25, 50), Color4B(128, 128, 128, 255)));
  EXPECT_TRUE(near(at(image, 75, 50), Color4B(255, 128, 0, 255)));
  EXPECT_TRUE(near(at(image, 50, 15), Color4B(128, 128, 128, 255)));
}

TEST(SpritePixel, ATextureRectShowsThatPartOfThePicture) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::Image halves = testenv::flatImage(40, 20, kRed);
  testenv::fillRect(&halves, 20, 0, 20, 20, kBlue);
  // The rectangle picks the right half of the picture, the blue one.
  engine::Sprite* sprite =
      engine::Sprite::create(picture("halves2.png", halves), engine::Rect(20, 0, 20, 20));
  sprite->setPosition(50, 50);
  sprite->setScale(2);
  frame.scene()->addChild(sprite);
  engine::Image image = frame.draw();
  // Twice 20 x 20 around (50, 50) covers 30 to 70. Samples on both sides of the middle must be
  // blue: the whole picture squeezed into that area would be red at x = 42. y = 75 is just
  // outside.
  EXPECT_TRUE(near(at(image, 42, 50), kBlue));
  EXPECT_TRUE(near(at(image, 58, 50), kBlue));
  EXPECT_TRUE(near(at(image, 50, 75), kBlack));
}

TEST(SpritePixel, AGreyscaleProgramDrawsTheLuminanceAndIgnoresTheTint) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::Sprite* sprite =
      engine::Sprite::create(picture("pure_red.png", testenv::flatImage(20, 20, Color4B(255, 0, 0, 255))));
  sprite->setPosition(50, 50);
  sprite->setColor(engine::Color3B(0, 255, 0));
  // The shader sources do nothing; the grey drawing comes from the effect set on the next line.
  engine::GLProgram* grey = engine::GLProgram::createWithByteArrays("void main(){}", "void main(){}");
  grey->setEffect(engine::GLProgram::Effect::Greyscale);
  sprite->setGLProgram(grey);
  frame.scene()->addChild(sprite);
  // Pure red has the luminance 0.299 x 255, about 76. Had the green tint been applied first, red
  // times green would have left black.
  EXPECT_TRUE(near(at(frame.draw(), 50, 50), Color4B(76, 76, 76, 255)));
  // The standard program gives the colour back (tinted).
  sprite->setGLProgram(nullptr);
  EXPECT_TRUE(near(at(frame.draw(), 50, 50), kBlack));  // red tinted green is black
}

TEST(SpritePixel, AJpegPictureIsFoundAndDrawnLikeAPng) {
  rendertest::OffscreenFrame frame(100, 100);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::Image blue = testenv::flatImage(32, 16, kBlue);
  // The surface borrows the pixels of blue instead of copying them, so blue must stay alive and
  // unchanged until the surface is freed. A row is width x 4 bytes long.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(blue.rgba.data(), blue.width, blue.height, 32,
                                                            blue.width * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  const std::string path = testenv::makeTempSubdir("jpeg") + "/blue.jpg";
  const int saved = IMG_SaveJPG(surface, path.c_str(), 95);
  // Freed before the result is checked, because a failing ASSERT returns from the test at once and
  // would leak the surface.
  SDL_FreeSurface(surface);
  ASSERT_EQ(saved, 0) << IMG_GetError();
  engine::Sprite* sprite = engine::Sprite::create(path);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(32, 16));
  sprite->setPosition(50, 50);
  frame.scene()->addChild(sprite);
  engine::Image image = frame.draw();
  EXPECT_TRUE(near(at(image, 50, 50), kBlue, 6)) << "JPEG is lossy";
  // The picture is 16 high and covers y 42 to 58, so 60 is just above it.
  EXPECT_TRUE(near(at(image, 50, 60), kBlack));
}

TEST(SpritePixel, TheDesignAreaIsStretchedOverTheFrame) {
  // 100 x 50 design units over 200 x 200 pixels: x doubled, y quadrupled.
  rendertest::OffscreenFrame frame(200, 200, 100, 50);
  ASSERT_TRUE(frame.ok()) << frame.error();
  engine::Sprite* sprite = engine::Sprite::create(picture("blue.png", testenv::flatImage(10, 10, kBlue)));
  sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  sprite->setPosition(0, 0);
  frame.scene()->addChild(sprite);
  engine::Image image = frame.draw();
  // These are raw pixels counted from the top left, not design points. The sprite fills columns 0
  // to 19 and rows 160 to 199, and the samples lie one or two pixels to either side of its right
  // and top edges.
  EXPECT_TRUE(near(image.pixel(18, 198), kBlue));  // 20 x 40 pixels at the bottom left
  EXPECT_TRUE(near(image.pixel(18, 162), kBlue));
  EXPECT_TRUE(near(image.pixel(22, 198), kBlack));
  EXPECT_TRUE(near(image.pixel(18, 158), kBlack));
}

}  // namespace
