/*
 * Supplies display nodes that hold state instead of drawing it, plus an action that moves a bar's
 * percentage over time. Pictures and bars take their content size from the PNG header through
 * pictureSize, so no image is decoded. The create functions hand out autoreleased objects, which a
 * caller must add to a parent or retain to keep.
 */
#include "Fight/FightNodes.h"

#include <algorithm>

#include "App/Log.h"
#include "engine/platform/FileUtils.h"

bool FightNodes::pictureSize(const std::string& path, engine::Size* size) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string full = files->fullPathForFilename(path);
  if (full.empty()) return false;
  std::optional<std::string> bytes = engine::FileUtils::readFile(full);
  // Signature (8 bytes), IHDR length and type (8), width and height (8).
  if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  // PNG stores numbers with the high byte first, so bytes 0, 0, 1, 0 read as 256. The unsigned
  // char view keeps bytes above 127 from turning negative before the shift. The 24-byte check
  // above covers both reads, at 16 and 20.
  auto be32 = [&](size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data() + at);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
  };
  if (size) *size = engine::Size(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
  return true;
}

FightImage* FightImage::create(const std::string& path) {
  auto* image = new FightImage();
  if (!image->initWithFile(path)) {
    // The new object holds one reference, so a failed load must release it here.
    image->release();
    return nullptr;
  }
  image->autorelease();
  return image;
}

bool FightImage::initWithFile(const std::string& path) {
  if (!Node::init()) return false;
  engine::Size size;
  if (!FightNodes::pictureSize(path, &size)) return false;
  path_ = path;
  setContentSize(size);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}

FightText* FightText::createWithBMFont(const std::string& font, const std::string& text) {
  auto* label = new FightText();
  label->init();
  label->font_ = font;
  label->text_ = text;
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->autorelease();
  return label;
}

FightText* FightText::createWithTTF(const std::string& text, const std::string& font, float size) {
  // The two factories take font and text in opposite order. A size of 0 is left for bitmap fonts.
  FightText* label = createWithBMFont(font, text);
  label->fontSize_ = size;
  return label;
}

FightProgressBar* FightProgressBar::create(const std::string& picture) {
  auto* bar = new FightProgressBar();
  bar->init();
  bar->picture_ = picture;
  engine::Size size;
  // Unlike FightImage, a bar whose picture is missing is still created, just without a size from
  // the picture.
  if (FightNodes::pictureSize(picture, &size)) bar->setContentSize(size);
  bar->autorelease();
  return bar;
}

void FightProgressBar::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.0f, 100.0f); }

FightProgressFromTo* FightProgressFromTo::create(float duration, float from, float to) {
  auto* action = new FightProgressFromTo();
  action->initWithDuration(duration);
  action->from_ = from;
  action->to_ = to;
  action->autorelease();
  return action;
}

FightProgressFromTo* FightProgressFromTo::clone() const {
  return create(static_cast<float>(duration_), from_, to_);
}

void FightProgressFromTo::update(float t) {
  // From 80 to 30, t = 0.5 sets 55. On a target that is not a FightProgressBar the action runs
  // without effect.
  if (auto* bar = dynamic_cast<FightProgressBar*>(getTarget())) bar->setPercentage(from_ + (to_ - from_) * t);
}
