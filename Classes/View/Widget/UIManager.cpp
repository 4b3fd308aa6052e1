/*
 * Keeps the city's full-screen windows as a stack of containers that are children of `GameLayer`,
 * with the last entry as the one on show. Each entry also holds a reference to its container.
 * Pushing hides or removes the old top before adding the new one; popping goes through
 * removeLastOne and then makes the entry below visible again. The functions for windows outside
 * the stack add to `GameLayer` directly or through `UIHelper` masks and never touch `stack_`.
 */
#include "View/Widget/UIManager.h"

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/TimeDefault.h"
#include "View/Widget/BaseUI.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

// Picture behind every stacked window.
engine::Node* createContainer() {
  uint32_t start = TimeDefault::getCurMicroSecond();
  std::string path = GlobalFunc::getFormatIconPath_String("battle/%s", "bbg_underground_mine.pvr.ccz");
  engine::Node* container = widgetkit::image(path);
  // Unsigned subtraction works across a rollover of the counter: start 4294967290 and end 10 give
  // 16.
  uint32_t cost = TimeDefault::getCurMicroSecond() - start;  // wraps correctly
  Log::autoLog("load pvrccz file cost time:%lus", static_cast<unsigned long>(cost));
  return container;
}

}  // namespace

UIInfo::UIInfo(engine::Node* c, bool r) : container(c), replaceable(r) {}

UIManager* UIManager::getInstance() {
  // Created on first use and never deleted, so no destructor releases nodes while the process
  // exits.
  static UIManager* instance = new UIManager();
  return instance;
}

void UIManager::pushUI(engine::Node* window, int z, bool replace) {
  if (window == nullptr) {
    Log::autoLog("UIManager::pushUI: null window");
    return;
  }
  // Checked before the current top is touched, so a refused push leaves the stack as it was.
  if (window->getParent() != nullptr) {
    Log::autoLog("UIManager::pushUI: window \"%s\" is already shown", window->getName().c_str());
    return;
  }
  if (!stack_.empty()) {
    // Both sides must agree: this push asks to replace, and the top was itself pushed with
    // `replace`. Pushing A with false, then B and C with true, removes B and leaves A and C; had B
    // been pushed with false, it would only be hidden.
    if (replace && stack_.back()->replaceable) {
      removeLastOne();
    } else if (stack_.back()->container) {
      stack_.back()->container->setVisible(false);
    }
  }
  // This mask gets no callback, so a tap beside the window is swallowed and closes nothing.
  UIMask* mask = UIMask::create();
  engine::Node* container = createContainer();
  container->addChild(mask, 0);
  container->addChild(window, 1);
  container->setTag(window->getTag());
  GameLayer::getInstance()->addChild(container, z);
  stack_.push_back(std::make_unique<UIInfo>(container, replace));
}

// Does not show the entry below; callers do that themselves. Returns true even for an empty stack.
bool UIManager::removeLastOne() {
  if (stack_.empty()) return true;
  if (stack_.back()->container) stack_.back()->container->removeFromParent();
  stack_.pop_back();
  return true;
}

void UIManager::popUI() {
  if (stack_.empty()) return;
  removeLastOne();
  if (!stack_.empty() && stack_.back()->container) stack_.back()->container->setVisible(true);
  if (stack_.size() < 2) GameLayer::getInstance()->stretchOutComboBox();
}

void UIManager::goMainLayer() {
  if (stack_.empty()) return;
  while (stack_.size() > 1) removeLastOne();
  if (stack_.back()->container) stack_.back()->container->setVisible(true);
  GameLayer::getInstance()->stretchInComboBox();
}

void UIManager::clear() { stack_.clear(); }

engine::Node* UIManager::getPushUIByTag(int tag) const {
  // pushUI gives the container its window's tag, so the same tag finds first the container and
  // then the window inside it.
  engine::Node* container = GameLayer::getInstance()->getChildByTag(tag);
  if (container == nullptr) return nullptr;
  return container->getChildByTag(tag);
}

void UIManager::showUI(engine::Node* window, int z) {
  if (window == nullptr) return;
  GameLayer::getInstance()->addChild(window, z);
}

void UIManager::closeUI(engine::Node* window) {
  if (window != nullptr) window->removeFromParent();
}

void UIManager::showUIWithMask(engine::Node* window, int z, bool animated) {
  if (window == nullptr) return;
  engine::Node* mask = nullptr;
  if (animated) {
    mask = UIHelper::addUIToMask(window);
  } else {
    // Builds the same window, holder, mask depth as the animated helper, so both branches of
    // closeUIWithMask can find the mask. Without a callback, a tap outside does not close this
    // one.
    auto* holder = engine::Layer::create();
    holder->addChild(window);
    mask = UIMask::create();
    mask->addChild(holder);
  }
  GameLayer::getInstance()->addChild(mask, z);
}

void UIManager::showBaseUIWithMask(BaseUI* window, int z) {
  if (window == nullptr) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // With the anchor in the middle, the position below places the window's centre, whatever its
  // size.
  window->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  window->setPosition(win.width * 0.5f, win.height * 0.5f);
  GameLayer::getInstance()->addChild(UIHelper::addBaseUIToMask(window), z);
}

void UIManager::closeBaseUIWithMask(BaseUI* window) {
  if (window != nullptr) UIHelper::removeBaseUIFromMask(window);
}

void UIManager::closeUIWithMask(engine::Node* window, bool animated) {
  if (window == nullptr) return;
  if (animated) {
    UIHelper::removeMaskFromUI(window);
    return;
  }
  UIHelper::removeMaskFromUINotAnimate(window);
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Uses clear() because it needs no `GameLayer`, unlike popUI() and goMainLayer().
const engine::ProcessReset::Registrar kResetUIManager("UIManager", engine::ProcessReset::Stage::Windows,
                                                      [] { UIManager::getInstance()->clear(); });
}  // namespace
