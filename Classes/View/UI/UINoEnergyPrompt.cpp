/*
 * Shows a fixed message with two buttons that differ only in their sound: both end in the same
 * close, which takes the prompt and its mask down together. Creation fails when the layout cannot
 * be loaded, while a button absent from the layout is passed over.
 */
#include "View/UI/UINoEnergyPrompt.h"

#include "Logic/LogicHelper.h"
#include "Sound/SoundManager.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

UINoEnergyPrompt* UINoEnergyPrompt::create() {
  return engine::finishCreate(new UINoEnergyPrompt(), &UINoEnergyPrompt::init);
}

bool UINoEnergyPrompt::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UINoEnergyPrompt");
  Widget* root = widgetkit::loadInto(this, "diamond_no.json");
  if (root == nullptr) return false;
  widgetkit::setText(widgetkit::find(root, "pin_info_1_label", "UINoEnergyPrompt"),
                     LogicHelper::getInstance()->getSystemPromp(80));
  if (Widget* yes = widgetkit::find(root, "yes_button", "UINoEnergyPrompt")) {
    yes->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
      // Touch listeners also hear the press and the moves; only a completed tap may close the
      // prompt.
      if (type != TouchEventType::ENDED) return;
      SoundManager::getInstance()->playClickMusic();
      close();
    });
  }
  if (Widget* no = widgetkit::find(root, "no_button", "UINoEnergyPrompt")) {
    no->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
      if (type != TouchEventType::ENDED) return;
      SoundManager::getInstance()->playCancleMusic();
      close();
    });
  }
  return true;
}

void UINoEnergyPrompt::close() { UIManager::getInstance()->closeUIWithMask(this, true); }
