/*
 * Builds the row by laying its texts out from left to right, each starting where the previous one
 * ended plus a gap, and then sizes the row to fit.
 */
#include "Logic/EnchantEquipProperRow.h"

const engine::Color3B EnchantEquipProperRow::kLabelColour(71, 71, 71);

EnchantEquipProperRow* EnchantEquipProperRow::create(const EnchantEquipProperty& values) {
  return engine::finishCreate(new EnchantEquipProperRow(), [&values](EnchantEquipProperRow* row) {
    return row->init() && row->initWithValues(values);
  });
}

bool EnchantEquipProperRow::initWithValues(const EnchantEquipProperty& values) {
  values_ = values;
  float x = 0;
  auto addText = [&](const std::string& text, const char* name) -> engine::ui::Text* {
    engine::ui::Text* t = engine::ui::Text::create(text, "", kFontSize);
    if (!t) return nullptr;
    t->setName(name);
    t->setAnchorPoint(engine::Vec2(0, 0));
    t->setPosition(x, 0);
    addChild(t);
    // Widths of 40 and 30 put the texts at 0 and 48 and leave x at 86, so the row's width includes
    // a gap after the last text.
    x += t->getContentSize().width + kGap;
    return t;
  };
  label_ = addText(values.label, "label");
  base_ = addText(values.base, "base");
  if (!values.increase.empty()) increase_ = addText(values.increase, "increase");
  // A missing increase is an error only when the values ask for one.
  if (!label_ || !base_ || (!values.increase.empty() && !increase_)) return false;
  label_->setTextColor(engine::Color4B(kLabelColour, 255));
  setContentSize(engine::Size(x, kRowHeight));
  return true;
}
