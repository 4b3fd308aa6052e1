/*
 * Builds a talk bubble from one table row and, separately, puts a pointing hand on a target node.
 * initByTalkstring loads the layout, reads the row through getNewbeeDataByID, places and slides in
 * one of the two panels, and then calls addHandTo, while InitBybtn runs only that last step. The
 * hand becomes a child of the target and not of this layer, so it does not go away with the
 * bubble. The row must be read before the layout is placed, because position, side and text all
 * come from it.
 */
#include "View/UI/UIAuthorGuide.h"

#include "App/Log.h"
#include "Data/DB/GuideCheckDB.h"
#include "View/Widget/WidgetKit.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Utf8.h"
#include "engine/core/Action.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "guide_talk.json";
constexpr const char* kOwner = "UIAuthorGuide";
constexpr const char* kHandArmature = "dh_yd";
constexpr const char* kHandFile = "armature/dh_yd/dh_yd.ExportJson";

}  // namespace

UIAuthorGuide* UIAuthorGuide::create(int textId, engine::Node* target) {
  return engine::finishCreate(new UIAuthorGuide(), &UIAuthorGuide::initByTalkstring, textId, target);
}

UIAuthorGuide* UIAuthorGuide::createBybtn(engine::Node* target) {
  return engine::finishCreate(new UIAuthorGuide(), &UIAuthorGuide::InitBybtn, target);
}

bool UIAuthorGuide::InitBybtn(engine::Node* target) {
  if (!engine::Layer::init()) return false;
  // The result is ignored on purpose of the contract: creation succeeds even when there is no
  // target or no hand animation.
  addHandTo(target);
  return true;
}

bool UIAuthorGuide::getNewbeeDataByID(int textId) {
  const GuideCheckDB row(textId);
  if (row.isEmpty()) {
    Log::autoLog("UIAuthorGuide: no guide_check row %d", textId);
    return false;
  }
  // The raw text goes through formatText here, so text_ already holds what the label shows.
  text_ = formatText(row.getText());
  leftRight_ = row.getLeftRight();
  at_ = engine::Vec2(static_cast<float>(row.getX()), static_cast<float>(row.getY()));
  return true;
}

bool UIAuthorGuide::initByTalkstring(int textId, engine::Node* target) {
  if (!engine::Layer::init()) return false;
  root_ = widgetkit::load(kLayout);
  if (root_ == nullptr) return false;
  addChild(root_);
  // Touches pass through the bubble to the hole below.
  if (engine::ui::Widget* panel = widgetkit::find(root_, "guide_talk_panel", kOwner)) {
    panel->setTouchEnabled(false);
  }
  engine::ui::Widget* left = widgetkit::find(root_, "talk_left_panel", kOwner);
  engine::ui::Widget* right = widgetkit::find(root_, "talk_right_panel", kOwner);
  auto* leftLabel = dynamic_cast<engine::ui::Text*>(widgetkit::find(left, "left_label", kOwner));
  auto* rightLabel = dynamic_cast<engine::ui::Text*>(widgetkit::find(right, "right_label", kOwner));

  // The result is not tested. Without a row text_ stays empty and leftRight_ stays 0, so the left
  // panel appears with no text.
  getNewbeeDataByID(textId);
  root_->setPosition(at_);
  // Side 0 selects the left panel; any other value selects the right one.
  const bool onLeft = leftRight_ == 0;
  shown_ = onLeft ? left : right;
  shownLabel_ = onLeft ? leftLabel : rightLabel;
  if (engine::ui::Widget* hidden = onLeft ? right : left) hidden->setVisible(false);
  if (shown_ != nullptr) {
    shown_->setVisible(true);
    // With the anchor at the lower left corner, position (0, 0) puts that corner exactly on
    // root_'s own position.
    shown_->setAnchorPoint(engine::Vec2(0, 0));
    // The panel slides in from beside the row's position to the position
    // itself (the layout stands at that position).
    const float width = shown_->getContentSize().width;
    // Start one panel width outside: a left panel 300 wide starts at x = -300, a right one at x =
    // 300, and both end at 0.
    shown_->setPosition(onLeft ? -width : width, 0);
    shown_->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, 0)));
  }
  for (engine::ui::Text* label : {leftLabel, rightLabel}) {
    if (label != nullptr) label->setString(text_);
  }
  addHandTo(target);
  return true;
}

engine::Node* UIAuthorGuide::createHand() {
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  // The animation file is loaded only when the manager does not hold the armature yet, so repeated
  // hands reuse the data.
  if (!cache->hasArmatureData(kHandArmature) && !cache->addArmatureFileInfo(kHandFile)) {
    Log::autoLog("UIAuthorGuide: no pointing hand (%s)", kHandFile);
    return nullptr;
  }
  engine::armature::Armature* hand = engine::armature::Armature::create(kHandArmature);
  if (hand == nullptr) return nullptr;
  hand->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
  hand->getAnimation()->playWithIndex(0);
  return hand;
}

engine::Node* UIAuthorGuide::addHandTo(engine::Node* target) {
  if (target == nullptr) return nullptr;
  // The new hand is made before the old one is removed, so a failed creation leaves an existing
  // hand in place.
  engine::Node* hand = createHand();
  if (hand == nullptr) return nullptr;
  while (target->getChildByTag(kHandTag) != nullptr) target->removeChildByTag(kHandTag);
  // The position is in the target's own coordinates: on a target of 200 x 80 the hand stands at
  // (100, 40).
  const engine::Size size = target->getContentSize();
  hand->setPosition(size.width * 0.5f, size.height * 0.5f);
  target->addChild(hand, kHandZOrder, kHandTag);
  return hand;
}

// Works in one pass over the bytes. "100%% %s!" becomes "100% !": the pair gives one sign and the
// placeholder gives nothing. A second "%s" or a "%" at the very end falls through to the plain
// copy.
std::string UIAuthorGuide::formatText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool argumentUsed = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      if (text[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (text[i + 1] == 's' && !argumentUsed) {
        argumentUsed = true;  // the one argument is the empty text
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  // The limit applies to the finished text, after the pairs have shrunk, and fitBytes supplies the
  // length at which to cut.
  return out.substr(0, engine::utf8::fitBytes(out, kMaxTextBytes));
}
