/*
 * Offers head pictures in a scroll view and sends the picked one to the server. The init step
 * loads the layout and places two grids, standard heads first and hero heads below. A head's touch
 * callback carries its own avatar id into onSelect, which lets one request run at a time. The
 * success callback stores the avatar in UserPool and calls onChanged before it checks whether the
 * chooser still exists.
 */
#include "View/UI/UISelectHeadImg.h"

#include <string>

#include "App/Log.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/TouchHead.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ScrollView.h"

namespace {
constexpr const char* kLayout = "user_head_tc.json";
// Heroes of a colour above this lend their heads.
constexpr int kHeroHeadColour = 5;
}  // namespace

UISelectHeadImg* UISelectHeadImg::create(std::function<void()> onChanged) {
  auto* chooser = new UISelectHeadImg();
  chooser->onChanged_ = std::move(onChanged);
  return engine::finishCreate(chooser, &UISelectHeadImg::init);
}

const std::vector<int>& UISelectHeadImg::standardHeads() {
  static const std::vector<int> heads = {1, 5, 10, 11, 12, 13, 14, 15, 16, 17};
  return heads;
}

// Null entries are skipped, and the colour must be above 5, so a hero of colour 6 is offered and
// one of colour 5 is not. The list is built afresh from the pool on each call.
std::vector<int> UISelectHeadImg::heroHeads() {
  std::vector<int> heads;
  // the pool's map runs in ascending hero id
  for (const auto& entry : HeroPool::getInstance()->getAllHeros()) {
    if (entry.second && entry.second->color > kHeroHeadColour) heads.push_back(entry.first);
  }
  return heads;
}

bool UISelectHeadImg::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UISelectHeadImg");
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  layoutHeads();
  return true;
}

void UISelectHeadImg::layoutHeads() {
  auto* scroll =
      dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "ScrollView", "UISelectHeadImg"));
  if (scroll == nullptr) return;
  Widget* standardTitle = widgetkit::find(scroll, "Image_title", "UISelectHeadImg");
  Widget* heroTitle = widgetkit::find(scroll, "Image_title_0", "UISelectHeadImg");
  const float titleHeight = standardTitle ? standardTitle->getContentSize().height : 0;
  const float heroTitleHeight = heroTitle ? heroTitle->getContentSize().height : 0;
  const std::vector<int> heroes = heroHeads();
  // Rounds up to full rows of five: 10 heads give 14 / 5 = 2 rows, 11 give 3, and none give 0.
  auto rows = [](size_t n) { return static_cast<float>((n + kPerRow - 1) / kPerRow); };
  const float height = titleHeight + rows(standardHeads().size()) * kHeadSize + heroTitleHeight +
                       rows(heroes.size()) * kHeadSize;
  scroll->setInnerContainerSize(engine::Size(scroll->getContentSize().width, height));
  // Read back from the scroll view rather than taken from `height`, so the grids hang from the top
  // edge it really has.
  float top = scroll->getInnerContainerSize().height;
  // Captures `top` by reference: the first call moves it down past the standard heads, and the
  // second call starts there.
  auto grid = [&](Widget* title, float titleH, const std::vector<int>& heads) {
    if (title) {
      title->setAnchorPoint(engine::Vec2(0, 1));
      title->setPosition(0, top);
    }
    top -= titleH;
    for (size_t i = 0; i < heads.size(); ++i) {
      TouchHead* head = TouchHead::createHead(heads[i]);
      // A head that cannot be made leaves its cell empty, because places follow from the index.
      if (head == nullptr) continue;
      head->setName("head_" + std::to_string(heads[i]));
      head->setHeadSize(engine::Size(kHeadSize, kHeadSize));
      // For i = 7 this is row 2 and column 2: x = 200 and y = top - 200.
      const float row = static_cast<float>(i / kPerRow + 1);
      head->setPosition(static_cast<float>(i % kPerRow) * kHeadSize, top - row * kHeadSize);
      // Copied for the callback, which outlives the list it was laid out from.
      const int avatar = heads[i];
      head->addTouchEventCallFunc([this, avatar](TouchHead*, engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) onSelect(avatar);
      });
      scroll->addChild(head);
    }
    top -= rows(heads.size()) * kHeadSize;
  };
  grid(standardTitle, titleHeight, standardHeads());
  grid(heroTitle, heroTitleHeight, heroes);
  scroll->jumpToTop();
}

void UISelectHeadImg::onSelect(int avatar) {
  if (busy_) return;
  SoundManager::getInstance()->playClickMusic();
  busy_ = true;
  std::weak_ptr<const void> guard = owner_.guard();
  // Copied out of the member, so that the callback can still run it after the chooser is gone.
  std::function<void()> onChanged = onChanged_;
  NetModifyHeadImg request;
  // The pool takes the avatar whether or not the chooser is still open.
  request.addCallFunc([this, guard, avatar, onChanged] {
    UserPool::getInstance()->avatar = std::to_string(avatar);
    if (onChanged) onChanged();
    // From here on members are used, so a closed chooser stops the callback.
    if (guard.expired()) return;
    busy_ = false;
    close();
  });
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        busy_ = false;
        return false;
      },
      guard);
  request.doMofifyName(avatar);
}

// Matches the mask without animation that UISetUserInfo::onTouchChangeHead puts around the
// chooser.
void UISelectHeadImg::close() { UIHelper::removeMaskFromUINotAnimate(this); }
