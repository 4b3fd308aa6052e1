/*
 * Plays a story as a chain of separate masks, each holding one UIGuideTalk. showWithUI finds the
 * first line that can be created and puts it on a mask; the tap removes that mask and calls Show
 * for the rest of the range. No object lives for the whole story: the position and the done
 * callback travel in the mask's touch function.
 */
#include "View/UI/UIGuideTalk.h"

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/GuideTalkDB.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "task_talk.json";
constexpr const char* kOwner = "UIGuideTalk";
}  // namespace

UIGuideTalk* UIGuideTalk::create(int talkId) {
  return engine::finishCreate(new UIGuideTalk(), [talkId](UIGuideTalk* talk) { return talk->init(talkId); });
}

bool UIGuideTalk::init(int talkId) {
  if (!engine::Layer::init()) return false;
  root_ = widgetkit::load(kLayout);
  if (root_ == nullptr) return false;
  // The mask under the talk takes the taps.
  root_->setTouchEnabled(false);
  addChild(root_);
  leftPanel_ = widgetkit::find(root_, "left_panel", kOwner);
  rightPanel_ = widgetkit::find(root_, "right_panel", kOwner);
  talkLabel_ = dynamic_cast<engine::ui::Text*>(widgetkit::find(root_, "talk_label", kOwner));
  leftHead_ =
      dynamic_cast<engine::ui::ImageView*>(widgetkit::find(leftPanel_, "left_talk_head_image", kOwner));
  rightHead_ =
      dynamic_cast<engine::ui::ImageView*>(widgetkit::find(rightPanel_, "right_talk_head_image", kOwner));
  // Both panels have a child called label_name, so each is searched for within its own panel.
  leftName_ = dynamic_cast<engine::ui::Text*>(widgetkit::find(leftPanel_, "label_name", kOwner));
  rightName_ = dynamic_cast<engine::ui::Text*>(widgetkit::find(rightPanel_, "label_name", kOwner));
  // A missing row fails the creation too, which is how showWithUI notices a gap in the ids.
  return refreshUIById(talkId);
}

bool UIGuideTalk::refreshUIById(int talkId) {
  const GuideTalkDB row(talkId);
  // Checked before a member or widget changes, so a failed call leaves the former line intact.
  if (row.isEmpty()) {
    Log::autoLog("UIGuideTalk: no guide_talk row %d", talkId);
    return false;
  }
  talkId_ = talkId;
  leftRight_ = row.getLeftRight();
  talk_ = row.getTalk();
  speaker_ = row.getHeroName();
  // 0 puts the speaker on the left, other values on the right. Only that side's name and portrait
  // are updated, as the other panel is hidden.
  const bool onRight = leftRight_ != 0;
  if (leftPanel_ != nullptr) leftPanel_->setVisible(!onRight);
  if (rightPanel_ != nullptr) rightPanel_->setVisible(onRight);
  widgetkit::setText(onRight ? rightName_ : leftName_, speaker_);
  if (engine::ui::ImageView* head = onRight ? rightHead_ : leftHead_) {
    head->loadTexture(GlobalFunc::getFormatIconPath_String("hero/%s", row.getBigHeadArt()));
  }
  widgetkit::setText(talkLabel_, talk_);
  return true;
}

engine::ui::ImageView* UIGuideTalk::getShownHead() const { return leftRight_ != 0 ? rightHead_ : leftHead_; }

void UIGuideTalk::Show(int firstId, int lastId, const std::function<void()>& done) {
  showWithUI(nullptr, firstId, lastId, done);
}

void UIGuideTalk::showWithUI(engine::Node* parent, int firstId, int lastId,
                             const std::function<void()>& done) {
  if (lastId < firstId) return;
  UIGuideTalk* talk = nullptr;
  int id = firstId;
  for (int missing = 0; id <= lastId; ++id) {
    if ((talk = create(id)) != nullptr) break;
    if (++missing >= kMaxMissingLines) {
      Log::autoLog("UIGuideTalk: story %d-%d gives up after %d missing lines", firstId, lastId, missing);
      break;
    }
  }
  if (parent == nullptr) parent = engine::Director::getInstance()->getRunningScene();
  // Also reached when the last ids of a range have no row: after the final visible line the tap
  // calls Show, nothing can be created, and done still runs.
  if (talk == nullptr || parent == nullptr) {
    Log::autoLog("UIGuideTalk: story %d-%d cannot be shown, it ends at once", firstId, lastId);
    if (done) done();
    return;
  }
  UIMask* mask = UIMask::create();
  mask->addChild(talk);
  const int shown = id;
  // The touch function copies the shown id, the last id and done, because it runs long after this
  // call has returned.
  mask->setTouchCallFunc([shown, lastId, done](UIMask* m, engine::Touch*, engine::Event*) {
    m->removeFromParent();
    if (shown < lastId) {
      Show(shown + 1, lastId, done);
    } else if (done) {
      done();
    }
  });
  parent->addChild(mask, kZOrder);
}
