/*
 * Turns a product's recipe rows into a page of up to four ingredient slots and crafts the product
 * from it. initWith fills ingredients_ once; slot k in the layout, counted from 1, shows entry k -
 * 1. refreshItemNum compares those entries with the bag and sets available_, which onMix reads
 * before sending. A confirmed craft recounts and then flies copies of the ingredients into the
 * product, while taps on a slot go to owner_, which switches pages.
 */
#include "View/UI/UICombineCore.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ItemMixinDB.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchIcon.h"
#include "engine/core/Action.h"
#include "engine/ui/ImageView.h"

namespace {

std::string prompt(int n) { return LogicHelper::getInstance()->getSystemPromp(n); }
std::string nth(const char* format, size_t k) { return widgetkit::format(format, static_cast<int>(k)); }

TouchIcon* iconOf(int id) { return TouchIcon::create(id); }

}  // namespace

UICombineCore* UICombineCore::create(int type, int id) {
  return engine::finishCreate(new UICombineCore(), &UICombineCore::initWith, type, id);
}

bool UICombineCore::initWith(int type, int id) {
  if (!initScreen("eq_mixin.json", "UICombineCore")) return false;
  type_ = type;
  id_ = id;
  const ItemMixinDB recipe(id);
  for (int row = 0; row < recipe.getRowCount(); ++row) {
    ingredients_.push_back({recipe.getSequence(row), recipe.getSubItemType(row), recipe.getSubItemID(row),
                            recipe.getSubCount(row)});
  }
  // Sorting comes before the cut to four, so the lowest sequence numbers are the ones kept, and
  // before the gold lookup, which needs the lowest one in front.
  std::sort(ingredients_.begin(), ingredients_.end(),
            [](const Ingredient& a, const Ingredient& b) { return a.sequence < b.sequence; });
  if (ingredients_.size() > kMaxIngredients) {
    Log::autoLog("UICombineCore: product %d has %zu ingredients; the first %d are shown", id,
                 ingredients_.size(), kMaxIngredients);
    ingredients_.resize(kMaxIngredients);
  }
  // Rows come in the table's order, so the row with the lowest sequence has to be searched for:
  // with sequences 3, 1, 2 the gold is the second row's. Without rows the loop does not run and
  // gold_ stays 0.
  for (int row = 0; row < recipe.getRowCount(); ++row) {
    if (recipe.getSequence(row) == (ingredients_.empty() ? 0 : ingredients_.front().sequence))
      gold_ = recipe.getGold(row);
  }

  const bool equip = type == EQUIPMENT;
  widgetkit::setText(part("eq_name_label"), equip ? EquipDB(id).getName() : ItemDB(id).getName());
  if (engine::ui::Widget* target = part("70_item_panel")) {
    if (TouchIcon* icon = equip ? TouchIcon::createEquip(id) : TouchIcon::createItem(id)) {
      icon->setIconSize(target->getContentSize());
      target->addChild(icon);
    }
  }
  const size_t n = ingredients_.size();
  if (auto* line = partAs<engine::ui::ImageView>("line_image"))
    line->loadTexture(GlobalFunc::getFormatIconPath_Int("common/mixin_line_%d.png", static_cast<int>(n)));
  // fewer ingredients sit centred: each widget moves right per missing one
  const float shift = kShiftPerMissing * static_cast<float>(kMaxIngredients - static_cast<int>(n));
  // With two ingredients the shift is 35 * (4 - 2) = 70: slots 1 and 2 move right by 70, and slots
  // 3 and 4 are hidden and get no handler. With four it is 0.
  for (size_t k = 1; k <= kMaxIngredients; ++k) {
    engine::ui::Widget* panel = part(nth("%d_sub_panel", k));
    engine::ui::Widget* owned = part(nth("eq_%d_number_label", k));
    engine::ui::Widget* needed = part(nth("eq_%d_limit_label", k));
    const bool shown = k <= n;
    for (engine::ui::Widget* w : {panel, owned, needed}) {
      widgetkit::show(w, shown);
      // The shift is added to the current position, so this loop may run only once per page; later
      // updates go through refreshItemNum, which changes texts only.
      if (shown && w != nullptr) w->setPositionX(w->getPositionX() + shift);
    }
    if (!shown) continue;
    const Ingredient& ingredient = ingredients_[k - 1];
    widgetkit::setText(needed, widgetkit::format("/%d", ingredient.count));
    if (panel != nullptr) {
      if (TouchIcon* icon = iconOf(ingredient.id)) {
        icon->setIconSize(panel->getContentSize());
        // The icon covers the panel, so its own touch is switched off to let the tap reach the
        // panel's handler.
        icon->setTouchEnabled(false);
        panel->addChild(icon);
      }
      onTap(panel, [this, k] { onIngredient(k - 1); });
    }
  }
  onTap(part("mixin_button"), [this] { onMix(); });
  // Fills in the owned counts and gives available_ its first real value; until then it is false
  // and onMix would refuse.
  refreshItemNum();
  return true;
}

// An empty recipe never becomes available. The loop goes on after a shortage so that every label
// is renewed: needing 3 and 2, and owning 2 and 5, clears the flag at the first slot but still
// writes the second.
void UICombineCore::refreshItemNum() {
  available_ = !ingredients_.empty();
  for (size_t k = 1; k <= ingredients_.size(); ++k) {
    const int owned = PackagePool::getInstance()->getCount(ingredients_[k - 1].id);
    widgetkit::setText(part(nth("eq_%d_number_label", k)), std::to_string(owned));
    if (owned < ingredients_[k - 1].count) available_ = false;
  }
}

// Without an owner a tap does nothing. The type passed on is worked out from the id, not taken
// from the row's sub_item_type, whose values are not those of Type.
void UICombineCore::onIngredient(size_t index) {
  if (owner_ == nullptr || index >= ingredients_.size()) return;
  const int id = ingredients_[index].id;
  const int type = LogicHelper::getInstance()->isEquipTypeByID(id) ? EQUIPMENT : ITEM;
  if (LogicHelper::getInstance()->isItemFromCombine(id)) {
    owner_->nextCombineUI(type, id);
  } else {
    owner_->lastCombineUI(type, id);
  }
}

void UICombineCore::onMix() {
  if (isSending()) return;
  // This is the result of the last refreshItemNum, not a new count, so whoever changes the bag
  // while the page is up has to call that first.
  if (!available_) return MsgTips::getInstance()->showMsgTips(prompt(49));
  // the recipe's gold is checked before anything is sent
  if (UserPool::getInstance()->golds < gold_) return MsgTips::getInstance()->showMsgTips(prompt(56));
  NetItemCombine request;
  sendLatched(
      request, [&] { request.doCombine(id_); },
      [this] {
        GameLayer::getInstance()->refreshUserGoldUI();
        GameLayer::getInstance()->refreshUserCoinUI();
        // Recounts at once, so a tap on the mix button during the flight already sees the reduced
        // stock.
        refreshItemNum();
        flyIngredients();
      });
}

void UICombineCore::flyIngredients() {
  engine::ui::Widget* target = part("70_item_panel");
  if (target == nullptr) return;
  // The copies become children of this page while the panels sit deeper in the layout, so both
  // ends of the flight are converted from world to page coordinates.
  const engine::Vec2 to = convertToNodeSpace(target->getWorldCenter());
  for (size_t k = 1; k <= ingredients_.size(); ++k) {
    engine::ui::Widget* panel = part(nth("%d_sub_panel", k));
    if (panel == nullptr) continue;
    // A new icon flies and removes itself on arrival; the one in the slot stays where it is.
    TouchIcon* copy = iconOf(ingredients_[k - 1].id);
    if (copy == nullptr) continue;
    copy->setIconSize(panel->getContentSize());
    copy->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    copy->setPosition(convertToNodeSpace(panel->getWorldCenter()));
    addChild(copy, 20);
    copy->runAction(
        engine::Sequence::create(engine::MoveTo::create(kFlySeconds, to), engine::RemoveSelf::create()));
  }
  // Waits as long as the flight takes, so the counts are written again when the copies arrive.
  runAction(engine::Sequence::create(engine::DelayTime::create(kFlySeconds),
                                     engine::CallFunc::create([this] { refreshItemNum(); })));
}
