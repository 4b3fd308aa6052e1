/*
 * Builds and takes apart the chain of nodes that makes a window modal. The animated helpers nest
 * the window in a holder layer and the holder in a mask, so the holder can be scaled while the
 * mask stays still; the plain helpers put the window directly on the mask. Removal climbs from the
 * window through its parents to find the mask, so no record of open windows is kept here and the
 * depth of the chain matters. The text helpers at the end have nothing to do with masks.
 */
#include "View/Widget/UIHelper.h"

#include <cstdio>

#include "App/Log.h"
#include "View/Widget/BaseUI.h"
#include "View/Widget/CommonAction.h"
#include "View/Widget/UIMask.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace {

// Removal from inside an action's callback: the node (and the action that
// is running) stays alive until the end of the frame.
void removeLater(engine::Node* node) {
  // The parent may hold the last reference, so one is taken before detaching; autorelease then
  // leaves it to the pool instead of dropping it here.
  node->retain();
  node->removeFromParent();
  node->autorelease();
}

// A touch outside the window: block the screen while closing, play the
// closing animation on the holder, then drop the mask.
void closeHolderAnimated(engine::Node* holder, UIMask* mask) {
  // The blank mask has no hole and no callback: lying above the window, it swallows touches
  // wherever they land, so a second tap cannot start a second close.
  holder->addChild(UIMask::createBlank(), 1);
  // The mask owns the holder that runs the action, so it outlives it.
  CommonAction::runScaleEaseInAction(holder, [mask] { removeLater(mask); });
}

// `onTouch` may be empty because two callers need the holder inside their callback, and it exists
// only once this returns; they set the callback afterwards through `holderOut`.
UIMask* holderOnMask(engine::Node* window, UIMask::TouchCallback onTouch, engine::Node** holderOut) {
  auto* holder = engine::Layer::create();
  UIMask* mask = UIMask::create();
  if (onTouch) mask->setTouchCallFunc(std::move(onTouch));
  holder->addChild(window);
  mask->addChild(holder);
  CommonAction::runScaleEaseOutAction(holder, nullptr);
  if (holderOut) *holderOut = holder;
  return mask;
}

}  // namespace

UIMask* UIHelper::addUIToMask(engine::Node* window) {
  if (window == nullptr) return nullptr;
  engine::Node* holder = nullptr;
  UIMask* mask = holderOnMask(window, nullptr, &holder);
  // The raw `holder` pointer stays valid while the holder is attached: the mask that stores this
  // callback is also its parent.
  mask->setTouchCallFunc(
      [holder](UIMask* m, engine::Touch*, engine::Event*) { closeHolderAnimated(holder, m); });
  return mask;
}

UIMask* UIHelper::addBaseUIToMask(BaseUI* window) {
  if (window == nullptr) return nullptr;
  engine::Node* holder = nullptr;
  UIMask* mask = holderOnMask(window, nullptr, &holder);
  mask->setTouchCallFunc([holder, window](UIMask* m, engine::Touch*, engine::Event*) {
    // onClose() runs before the closing animation starts, while the window is still attached to
    // its holder.
    window->onClose();
    closeHolderAnimated(holder, m);
  });
  return mask;
}

UIMask* UIHelper::addUIToMaskWithCallFunc(engine::Node* window, const std::function<void()>& callback) {
  if (window == nullptr) return nullptr;
  return holderOnMask(
      window,
      [callback](UIMask*, engine::Touch*, engine::Event*) {
        // An empty callback is allowed: the mask then just blocks touches and stays up until other
        // code removes it.
        if (callback) callback();
      },
      nullptr);
}

UIMask* UIHelper::addUIToMaskNotAnimate(engine::Node* window) {
  if (window == nullptr) return nullptr;
  UIMask* mask = UIMask::create();
  // The mask may be removed from inside its own callback because UIMask::onTouchEnded holds a
  // reference until the callback returns. The window, a direct child, goes with it.
  mask->setTouchCallFunc([](UIMask* m, engine::Touch*, engine::Event*) { m->removeFromParent(); });
  mask->addChild(window);
  return mask;
}

UIMask* UIHelper::addUINotAnimateAndMask(engine::Node* window) {
  if (window == nullptr) return nullptr;
  UIMask* mask = UIMask::createBlank();
  mask->setTouchCallFunc([](UIMask* m, engine::Touch*, engine::Event*) { m->removeFromParent(); });
  mask->addChild(window);
  return mask;
}

void UIHelper::removeMaskFromUI(engine::Node* window) {
  // Climbs exactly two levels, window to holder to mask, without checking types, so the window
  // must sit in a holder. Windows placed directly on a mask go through removeMaskFromUINotAnimate
  // instead.
  engine::Node* holder = window ? window->getParent() : nullptr;
  engine::Node* mask = holder ? holder->getParent() : nullptr;
  if (mask == nullptr) {
    Log::autoLog("UIHelper::removeMaskFromUI: the window is not on a mask");
    return;
  }
  CommonAction::runScaleEaseInAction(holder, [mask] { removeLater(mask); });
}

void UIHelper::removeBaseUIFromMask(BaseUI* window) {
  if (window == nullptr) return;
  // onClose() is called even if the window turns out not to be on a mask; removeMaskFromUI then
  // only logs.
  window->onClose();
  removeMaskFromUI(window);
}

UIMask* UIHelper::maskOf(engine::Node* window) {
  engine::Node* parent = window ? window->getParent() : nullptr;
  // The parent is tried first for windows directly on a mask, then the grandparent for those in a
  // holder. A null or detached window falls through both casts to null.
  if (auto* mask = dynamic_cast<UIMask*>(parent)) return mask;
  return dynamic_cast<UIMask*>(parent ? parent->getParent() : nullptr);
}

void UIHelper::removeMaskFromUINotAnimate(engine::Node* window) {
  UIMask* mask = maskOf(window);
  if (mask == nullptr) {
    Log::autoLog("UIHelper::removeMaskFromUINotAnimate: the window is not on a mask");
    return;
  }
  // the window's own button may be what called: it lives to the end of the
  // frame
  removeLater(mask);
}

std::string UIHelper::getSlashFormatString(int a, int b) {
  // Two ints of up to 11 characters each, the slash and the terminator need 24 bytes at most.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d/%d", a, b);
  return buffer;
}

std::string UIHelper::getSlashFormatString(const std::string& a, const std::string& b) { return a + "/" + b; }

// Outside 1 to 9 it returns false and leaves `*colour` untouched, so the output may be read only
// after true. For example, 4 falls in the second band, 10 in none.
bool UIHelper::plusColour(int plus, engine::Color3B* colour) {
  if (plus >= 1 && plus <= 2) {
    *colour = engine::Color3B(236, 251, 70);
  } else if (plus >= 3 && plus <= 5) {
    *colour = engine::Color3B(85, 243, 242);
  } else if (plus >= 6 && plus <= 9) {
    *colour = engine::Color3B(247, 138, 255);
  } else {
    return false;
  }
  return true;
}

engine::Node* UIHelper::createNameText(const std::string& name, int plus, int fontSize, bool centred,
                                       const engine::Color3B& colour) {
  auto* box = engine::ui::Widget::create();
  auto* nameText = engine::ui::Text::create(name, kNameFont, static_cast<float>(fontSize));
  nameText->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
  nameText->setAnchorPoint(centred ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(0, 0));
  box->addChild(nameText);
  if (plus > 0) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "+%i", plus);
    auto* plusText = engine::ui::Text::create(buffer, kNameFont, static_cast<float>(fontSize));
    float width = nameText->getContentSize().width;
    if (centred) {
      plusText->setAnchorPoint(engine::Vec2(0, 0.5f));
      // The pair is shifted 8 to the left and the suffix starts where the name ends. With a name
      // 100 wide, the name spans -58 to 42 and the suffix starts at 50 - 8 = 42.
      nameText->setPositionX(-8);
      plusText->setPositionX(width * 0.5f - 8);
    } else {
      plusText->setAnchorPoint(engine::Vec2(0, 0));
      plusText->setPositionX(width);
    }
    engine::Color3B c;
    if (plusColour(plus, &c)) plusText->setTextColor(engine::Color4B(c.r, c.g, c.b, 255));
    box->addChild(plusText);
  }
  return box;
}
