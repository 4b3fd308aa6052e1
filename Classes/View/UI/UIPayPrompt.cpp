/*
 * Turns the requested kind into a prompt text and into the tag handed back to onPositiveClick,
 * which opens the gold exchange only for kGoldShort.
 */
#include "View/UI/UIPayPrompt.h"

#include "Logic/LogicHelper.h"
#include "View/UI/UIPayGold.h"
#include "View/Widget/UIManager.h"

UIPayPrompt* UIPayPrompt::create(int kind) {
  return engine::finishCreate(new UIPayPrompt(), [kind](UIPayPrompt* prompt) {
    if (!prompt->init()) return false;
    prompt->setName("UIPayPrompt");
    // A kind other than 0 becomes kDiamondShort, so kind 5 shows prompt 1 and its yes button opens
    // nothing.
    prompt->kind_ = kind == kGoldShort ? kGoldShort : kDiamondShort;
    prompt->setContentText(
        LogicHelper::getInstance()->getSystemPromp(prompt->kind_ == kGoldShort ? 32 : 1).c_str());
    prompt->setCallback(prompt, prompt->kind_);
    return true;
  });
}

UIPayPrompt* UIPayPrompt::show(int kind) {
  UIPayPrompt* prompt = create(kind);
  if (prompt != nullptr) UIManager::getInstance()->showUI(prompt, 999);
  return prompt;
}

void UIPayPrompt::onPositiveClick(int kind) {
  if (kind != kGoldShort) return;
  if (UIPayGold* exchange = UIPayGold::create()) exchange->showSelf();
}
