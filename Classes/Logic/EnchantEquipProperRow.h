// One attribute row of the equipment-star screen: the label in grey, the
// value at star 0 and, when the worn star raises it, the increase. Built by
// LogicHelper::getEnchantEquipPropertStr into the screen's text area; the
// equipment screen restyles the three texts as it needs. Main thread only.
#pragma once

#include "Logic/LogicHelper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

class EnchantEquipProperRow : public engine::ui::Layout {
 public:
  static constexpr float kRowHeight = 26;
  static constexpr float kFontSize = 20;
  static constexpr float kGap = 8;
  static const engine::Color3B kLabelColour;  // 71, 71, 71

  // Autoreleased, like every engine node.
  static EnchantEquipProperRow* create(const EnchantEquipProperty& values);

  engine::ui::Text* getLabel() const { return label_; }
  engine::ui::Text* getBase() const { return base_; }
  // Null when the row shows no increase.
  engine::ui::Text* getIncrease() const { return increase_; }
  const EnchantEquipProperty& getValues() const { return values_; }

 private:
  bool initWithValues(const EnchantEquipProperty& values);

  EnchantEquipProperty values_;
  engine::ui::Text* label_ = nullptr;  // children, owned by the node tree
  engine::ui::Text* base_ = nullptr;
  engine::ui::Text* increase_ = nullptr;
};
