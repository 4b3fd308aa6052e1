#include "View/UI/UIPayPrompt.h"

#include "App/Log.h"
#include "Logic/LogicHelper.h"
#include "View/UI/CityScreens.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"

UIPayPrompt* UIPayPrompt::create(int kind) {
  return engine::finishCreate(new UIPayPrompt(), &UIPayPrompt::initWith, kind);
}

UIPayPrompt* UIPayPrompt::show(int kind) {
  UIPayPrompt* prompt = create(kind);
  if (prompt != nullptr) UIManager::getInstance()->showUI(prompt, kZOrder);
  return prompt;
}

bool UIPayPrompt::initWith(int kind) {
  if (kind != GOLD && kind != DIAMOND) {
    Log::autoLog("UIPayPrompt: unknown kind %d, shown as the diamond prompt", kind);
    kind = DIAMOND;
  }
  if (!initScreen("diamond_no.json", "UIPayPrompt")) return false;
  kind_ = kind;
  // modal: an invisible mask under the layout takes every other touch
  engine::RefPtr<engine::ui::Widget> layout(layout_);
  layout_->removeFromParent();
  UIMask* mask = UIMask::createBlank();
  addChild(mask);
  mask->addChild(layout_);
  widgetkit::setText(part("pin_info_1_label"),
                     LogicHelper::getInstance()->getSystemPromp(kind == GOLD ? 32 : 1));
  onTap(part("yes_button"), [this] { onYes(); });
  onTap(
      part("no_button"), [this] { closeWindow(); }, widgetkit::Sound::Cancel);
  return true;
}

void UIPayPrompt::onYes() {
  engine::RefPtr<UIPayPrompt> keep(this);
  closeWindow();
  if (kind_ != GOLD) return;
  // the city's way to the gold exchange (filled by the exchange's code)
  if (const CityScreens::Opener& open = cityScreens().openPayGold) {
    open();
  } else {
    Log::autoLog("UIPayPrompt: the gold exchange has not landed yet");
  }
}
