/*
 * Turns a sweep reply into a scrolling list of result rows. The list first reads the reply's
 * nested arrays into one vector of reward ids per sweep, then builds a row from each vector and
 * stacks the rows in its scroll view. A row looks up its reward ids, adds up gold and experience,
 * and puts the items into a fixed set of icon panels. Touching an icon opens an info frame, which
 * the row holds until the touch ends or the row leaves the scene.
 */
#include "View/UI/UIMultiFightResult.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/RewardDB.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"
#include "View/Widget/InfoFrame.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kRowLayout = "saodang_item_panel.json";
constexpr const char* kListLayout = "tc_zy_xinxi_saodang.json";
constexpr const char* kOwner = "UIMultiFightResult";

}  // namespace

// ---------------------------------------------------------------------------
// One sweep
// ---------------------------------------------------------------------------

UISubFightResult* UISubFightResult::create(int checkPointId, int index, const std::vector<int>& rewardIds) {
  return engine::finishCreate(new UISubFightResult(), &UISubFightResult::initWith, checkPointId, index,
                              rewardIds);
}

bool UISubFightResult::initWith(int checkPointId, int index, const std::vector<int>& rewardIds) {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kRowLayout);
  if (root_ == nullptr) return false;

  std::vector<engine::ui::Widget*> panels;
  // The layout counts its panels from 1, so index 0 is "1_item_panel". An entry may be null, which
  // is why the loops below check it.
  for (int k = 1; k <= kIcons; ++k) {
    panels.push_back(widgetkit::find(root_, std::to_string(k) + "_item_panel", kOwner));
  }
  size_t next = 0;
  for (int id : rewardIds) {
    RewardDB row;
    row.initWithID(id);
    if (row.isEmpty()) {
      Log::autoLog("UISubFightResult: check point %d, sweep %d: unknown reward %d skipped", checkPointId,
                   index + 1, id);
      continue;
    }
    const int type = row.getItemType();
    const int count = row.getCount();
    if (type == RewardDB::kGold) {
      gold_ += count;
    } else if (type == RewardDB::kUserExp) {
      experience_ += count;
    } else if (type >= RewardDB::kItemFirst && type <= RewardDB::kItemLast) {
      // Goes on instead of leaving the loop, so gold or experience listed after a sixth item is
      // still added.
      if (next >= panels.size()) continue;  // five icons at most
      engine::ui::Widget* panel = panels[next];
      TouchIcon* icon = TouchIcon::create(row.getItemID());
      if (icon == nullptr || panel == nullptr) {
        Log::autoLog("UISubFightResult: reward %d names item %d that has no icon; skipped", id,
                     row.getItemID());
        continue;
      }
      // Advanced only once an icon exists, so an item without one leaves no gap between the icons.
      ++next;
      icon->setIconSize(panel->getContentSize());
      icon->setPosition(0, 0);
      icon->addTouchEventCallFunc([this](TouchIcon* held, engine::Ref*,
                                         engine::ui::Widget::TouchEventType t) { onTouchIcon(held, t); });
      panel->addChild(icon, 1);
      itemIds_.push_back(row.getItemID());
      // A single item gets no number; the label is filled and made visible from two up.
      if (count >= 2) {
        engine::ui::Widget* label = widgetkit::find(panel, "count_label", kOwner);
        widgetkit::setText(label, std::to_string(count));
        if (label != nullptr) label->setVisible(true);
      }
    }
  }
  // Hides the panels left over: with three icons `next` is 3, so "4_item_panel" and "5_item_panel"
  // go.
  for (size_t k = next; k < panels.size(); ++k) {
    if (panels[k] != nullptr) panels[k]->setVisible(false);
  }
  widgetkit::setText(widgetkit::find(root_, "gold_number_label", kOwner), "+" + std::to_string(gold_));
  widgetkit::setText(widgetkit::find(root_, "user_experience_label", kOwner),
                     "+" + std::to_string(experience_));
  widgetkit::setText(widgetkit::find(root_, "title_label_count", kOwner), std::to_string(index + 1));
  return true;
}

void UISubFightResult::onTouchIcon(TouchIcon* icon, engine::ui::Widget::TouchEventType type) {
  using Type = engine::ui::Widget::TouchEventType;
  // Sliding the finger leaves the frame alone. Any other event first closes the open frame, and
  // only BEGAN opens a new one, so a row holds at most one.
  if (type == Type::MOVED) return;
  if (frame_) {
    UIManager::getInstance()->closeUI(frame_.get());
    frame_ = nullptr;
  }
  if (type != Type::BEGAN) return;
  frame_ = InfoFrame::createItemOrEquip(icon->getId(), 0, icon->isEquip());
  if (!frame_) return;
  const engine::Size size = icon->getContentSize();
  // Takes the middle of the icon's top edge through world space into GameLayer's space, because
  // the icon sits inside a row that scrolls.
  const engine::Vec2 world = icon->convertToWorldSpace(engine::Vec2(size.width / 2, size.height));
  frame_->setPosition(GameLayer::getInstance()->convertToNodeSpace(world));
  UIManager::getInstance()->showUI(frame_.get(), kFrameZOrder);
}

void UISubFightResult::onExit() {
  // a frame held while the list closes goes with it
  if (frame_) {
    UIManager::getInstance()->closeUI(frame_.get());
    frame_ = nullptr;
  }
  engine::ui::Widget::onExit();
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------

UIMultiFightResult* UIMultiFightResult::create() {
  return engine::finishCreate(new UIMultiFightResult(), &UIMultiFightResult::initLayout);
}

bool UIMultiFightResult::initLayout() {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kListLayout);
  if (root_ == nullptr) return false;
  scroll_ = dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "item_ScrollView", kOwner));
  // A layout without this scroll view fails the creation, which lets parseFightResult use scroll_
  // without a check.
  return scroll_ != nullptr;
}

void UIMultiFightResult::parseFightResult(const rapidjson::Value& reply) {
  checkPointId_ = ReplyMembers::intMember(reply, "check_point_id");
  std::vector<std::vector<int>> sweeps;
  if (reply.IsObject() && reply.HasMember("rewards")) {
    const rapidjson::Value& rewards = reply["rewards"];
    if (!rewards.IsArray()) {
      Log::autoLog("UIMultiFightResult: \"rewards\" is not a list; no sweep shown");
    } else {
      for (const rapidjson::Value& sweep : rewards.GetArray()) {
        std::vector<int> ids;
        if (!sweep.IsArray()) {
          Log::autoLog("UIMultiFightResult: a sweep's rewards are not a list; shown empty");
        } else {
          for (const rapidjson::Value& id : sweep.GetArray()) {
            if (id.IsInt()) ids.push_back(id.GetInt());
          }
        }
        // An unreadable sweep still adds an empty entry, so the sweeps after it keep their
        // numbers.
        sweeps.push_back(std::move(ids));
      }
    }
  }
  // rows_ holds plain pointers to children of the scroll view; it is cleared right after they are
  // detached, as they may no longer exist then.
  for (UISubFightResult* row : rows_) row->removeFromParent();
  rows_.clear();
  for (size_t k = 0; k < sweeps.size(); ++k) {
    if (UISubFightResult* row = UISubFightResult::create(checkPointId_, static_cast<int>(k), sweeps[k])) {
      rows_.push_back(row);
    }
  }
  if (rows_.empty()) return;
  const float rowHeight = rows_.front()->getUISize().height;
  const engine::Size view = scroll_->getContentSize();
  // At least the height of the view, so a short list still starts at the top. With a view of 400
  // and rows of 120, two rows give 400 and stand at y 280 and 160; five rows give 600 and stand
  // from 480 down to 0.
  const float inner = std::max(view.height, static_cast<float>(rows_.size()) * rowHeight);
  scroll_->setInnerContainerSize(engine::Size(view.width, inner));
  for (size_t k = 0; k < rows_.size(); ++k) {
    rows_[k]->setPosition(0, inner - static_cast<float>(k + 1) * rowHeight);
    scroll_->addChild(rows_[k]);
  }
  scroll_->jumpToTop();
}
