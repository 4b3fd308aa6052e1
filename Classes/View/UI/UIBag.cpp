/*
 * Shows the owned items of one tab as a grid of icons and keeps the details of one selected item
 * beside it. showTab collects the ids and sizes the scroll area, then addIcons fills it in batches
 * from a scheduled tick until icons_ has an entry for each id in ids_. Tapping an icon goes
 * through selectItem to refreshInfo, and the use and sell buttons act on selected_, where -1 means
 * nothing is selected. Both end in onCountChanged, which either updates the count in place or
 * rebuilds the tab. Callbacks given to other windows are tied to owner_, which onClose revokes.
 */
#include "View/UI/UIBag.h"

#include <algorithm>
#include <string>

#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/PackagePool.h"
#include "Logic/LogicHelper.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIConfirmSell.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kOwner = "UIBag";
constexpr const char* kFillKey = "bag_fill";
constexpr const char* kCountFont = "fonts/FZY4JW--GB1-0.ttf";
constexpr float kIconSize = 90;
constexpr float kCell = 115;
constexpr int kColumns = 5;
constexpr int kListTag = 1;

// One opener is shared by all bags. Being a local static it is constructed on first use, so
// setting it does not depend on the order of static initialization. It is empty until set, which
// onUse tests.
UIBag::ItemUseOpener& itemUseOpener() {
  static UIBag::ItemUseOpener opener;
  return opener;
}

// The catalogues a tab lists.
bool inTab(UIBag::Tab tab, int catalogue) {
  switch (tab) {
    case UIBag::kAll:
      return true;
    case UIBag::kEquipment:
      return catalogue == PackagePoolModel::EQUIPMENT || catalogue == PackagePoolModel::EQUIPMENT_BROKEN;
    case UIBag::kPages:
      return catalogue == PackagePoolModel::PAGE || catalogue == PackagePoolModel::PAGE_BROKEN;
    case UIBag::kHeroFragments:
      return catalogue == PackagePoolModel::HERO_BROKEN;
    case UIBag::kSupplies:
      return catalogue == PackagePoolModel::SUPPLY;
  }
  // Reached only by a value outside the enumerators; such a tab lists nothing.
  return false;
}

// The equipment table decides, not the catalogue stored in the pool, so an id without a row there
// is treated as an item.
bool isEquipment(int itemId) { return !EquipDB(itemId).isEmpty(); }

std::string ownedText(int count) { return "拥有" + std::to_string(count) + "件"; }

}  // namespace

void UIBag::setItemUseOpener(ItemUseOpener opener) { itemUseOpener() = std::move(opener); }

UIBag* UIBag::create() { return engine::finishCreate(new UIBag(), &UIBag::init); }

bool UIBag::init() {
  if (!BaseUI::init()) return false;
  setName(kOwner);
  root_ = widgetkit::loadInto(this, "bag.json");
  if (root_ == nullptr) return false;
  list_ = dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "item_panel", kOwner));
  info_ = widgetkit::find(root_, "price_panel", kOwner);
  useButton_ = widgetkit::find(root_, "use_button", kOwner);
  sellButton_ = widgetkit::find(root_, "sold_button", kOwner);
  // The layout's x positions are kept because refreshInfo moves the sell button and needs the
  // original places to put it back.
  if (useButton_) useX_ = useButton_->getPositionX();
  if (sellButton_) sellX_ = sellButton_->getPositionX();
  const std::pair<const char*, Tab> tabs[] = {{"quanbu_Button", kAll},
                                              {"eq_button", kEquipment},
                                              {"page_button", kPages},
                                              {"her_broken_button", kHeroFragments},
                                              {"supply_button", kSupplies}};
  for (const auto& [name, tab] : tabs) {
    // A structured binding cannot be captured by a lambda in C++17, so the tab is copied into a
    // plain variable first.
    const Tab t = tab;
    widgetkit::onTouchEnded(widgetkit::find(root_, name, kOwner), [this, t] {
      SoundManager::getInstance()->playClickMusic();
      showTab(t);
    });
  }
  widgetkit::onTouchEnded(useButton_, [this] { onUse(); });
  widgetkit::onTouchEnded(sellButton_, [this] { onSell(); });
  widgetkit::onTouchEnded(widgetkit::find(root_, "city_back_button", kOwner), [this] { onBack(); });
  if (info_) info_->setVisible(false);
  showTab(kAll);
  return true;
}

// Stops the filling tick and withdraws the guard that onUse's callback checks, so a late answer no
// longer touches this bag.
void UIBag::onClose() {
  unschedule(kFillKey);
  owner_.revoke();
}

void UIBag::onBack() {
  SoundManager::getInstance()->playReturnMusic();
  onClose();
  UIManager::getInstance()->popUI();
}

void UIBag::showTab(Tab tab) {
  tab_ = tab;
  // A tick left from the previous tab must stop before ids_ and icons_ are reset; the new tab
  // schedules its own if it needs one.
  unschedule(kFillKey);
  ids_.clear();
  for (const auto& [id, entry] : PackagePool::getInstance()->getAll()) {
    if (entry->count > 0 && inTab(tab, entry->type)) ids_.push_back(id);
  }
  // icons_ holds plain pointers to children of the list, so it is emptied together with the
  // removal of those children.
  icons_.clear();
  if (list_) {
    list_->removeAllChildren();
    // Rounds up to whole rows: 12 ids give (12 + 4) / 5 = 3 rows and an inner height of 3 * 115 =
    // 345. The full height is set at once, since addIcons measures positions down from it.
    const float rows = static_cast<float>((ids_.size() + kColumns - 1) / kColumns);
    list_->setInnerContainerSize(engine::Size(list_->getContentSize().width, rows * kCell));
    list_->jumpToTop();
  }
  // The selection survives a change of tab as long as the new tab lists the item too; otherwise
  // the information is closed.
  if (selected_ >= 0 && std::find(ids_.begin(), ids_.end(), selected_) == ids_.end()) {
    selected_ = -1;
    if (info_) info_->setVisible(false);
  }
  // The first batch appears at once and the tick brings the rest: of 12 icons 5 come now, 5 at the
  // first tick and 2 at the second.
  addIcons();
  if (icons_.size() < ids_.size()) schedule([this](float) { addIcons(); }, kTickSeconds, kFillKey);
}

void UIBag::addIcons() {
  if (list_ == nullptr) return;
  const float top = list_->getInnerContainerSize().height;
  for (int n = 0; n < kIconsPerTick && icons_.size() < ids_.size(); ++n) {
    // The number of entries in icons_ is also the index of the next id to show, so no separate
    // cursor is kept. This relies on each id being listed once.
    const size_t index = icons_.size();
    const int itemId = ids_[index];
    TouchIcon* icon = TouchIcon::create(itemId);
    if (icon == nullptr) {
      Log::autoLog("%s: item %d in the bag is neither an item nor an equipment", kOwner, itemId);
      icon = TouchIcon::createItem(itemId);
      if (icon == nullptr) {
        // The empty entry still counts as done. Without it the size would not grow, and each later
        // pass would try the same id again and never finish.
        icons_[itemId] = nullptr;
        continue;
      }
    }
    icon->setIconSize(engine::Size(kIconSize, kIconSize));
    icon->setName("bag_item_" + std::to_string(itemId));
    icon->setTag(itemId);
    const int column = static_cast<int>(index % kColumns), row = static_cast<int>(index / kColumns);
    // Each icon is centred in its cell, and y is measured from the top because the axis points up.
    // Index 7 is column 2, row 1: x = 12.5 + 230 = 242.5 and, with a top of 345, y = 345 - 230 +
    // 12.5 = 127.5.
    icon->setPosition((kCell - kIconSize) * 0.5f + column * kCell,
                      top - (row + 1) * kCell + (kCell - kIconSize) * 0.5f);
    engine::ui::Text* count =
        widgetkit::text(std::to_string(PackagePool::getInstance()->getCount(itemId)), kCountFont, 22);
    // onCountChanged finds the label again by this name.
    count->setName("bag_count_label");
    count->setAnchorPoint(engine::Vec2(1, 0));
    count->setPosition(kIconSize - 4, 2);
    icon->addChild(count, 3);
    // The id is captured by value, so the handler does not depend on the icon's place in the list.
    icon->addTouchEventCallFunc([this, itemId](TouchIcon*, engine::Ref*, TouchEventType type) {
      if (type != TouchEventType::ENDED) return;
      SoundManager::getInstance()->playClickMusic();
      selectItem(itemId);
    });
    list_->addChild(icon);
    icons_[itemId] = icon;
  }
  if (icons_.size() >= ids_.size()) unschedule(kFillKey);
}

void UIBag::selectItem(int itemId) {
  selected_ = itemId;
  refreshInfo();
}

void UIBag::refreshInfo() {
  if (info_ == nullptr) return;
  const int count = PackagePool::getInstance()->getCount(selected_);
  // Also covers an item used up since it was selected: the panel is hidden, but selected_ is left
  // as it is.
  if (selected_ < 0 || count < 1) {
    info_->setVisible(false);
    return;
  }
  info_->setVisible(true);
  std::string name, text;
  int price = 0;
  bool usable = false;
  if (isEquipment(selected_)) {
    const EquipDB equipment(selected_);
    name = equipment.getName();
    price = equipment.getPrice();
    // The properties come first and the description is appended to them.
    LogicHelper::getInstance()->getEquipPropertyStr(selected_, text);
    text += equipment.getDescription();
  } else {
    const ItemDB item(selected_);
    name = item.getName();
    price = item.getPrice();
    text = item.getDescription();
    // Only items that give hero experience can be used; for equipment the flag stays false.
    usable = item.getAddHeroExperience() > 0;
  }
  widgetkit::setText(widgetkit::find(info_, "item_name_label", kOwner), name);
  widgetkit::setText(widgetkit::find(info_, "item_count_label", kOwner), ownedText(count));
  widgetkit::setText(widgetkit::find(info_, "str_label", kOwner), text);
  widgetkit::setText(widgetkit::find(info_, "gold_count_label", kOwner), std::to_string(price));
  if (engine::ui::Widget* panel = widgetkit::find(info_, "icon_panel", kOwner)) {
    // Removes the icon of the previous selection, which would otherwise remain under the new one.
    panel->removeChildByTag(kListTag);
    if (TouchIcon* icon = TouchIcon::create(selected_)) {
      icon->setIconSize(panel->getContentSize());
      icon->setTag(kListTag);
      panel->addChild(icon);
    }
  }
  if (useButton_) useButton_->setVisible(usable);
  // Without the use button the sell button moves midway between the two places: with x positions
  // 100 and 300 it stands at 200.
  if (sellButton_) sellButton_->setPositionX(usable ? sellX_ : (useX_ + sellX_) * 0.5f);
}

void UIBag::onCountChanged() {
  const int count = PackagePool::getInstance()->getCount(selected_);
  if (count < 1) {
    // The selection is dropped before the rebuild, and the rebuild closes the gap the used-up item
    // leaves in the grid.
    selected_ = -1;
    if (info_) info_->setVisible(false);
    showTab(tab_);
    return;
  }
  refreshInfo();
  // While some are left only the label changes, so the list keeps its scroll position. An icon not
  // yet added needs nothing here, because addIcons reads the current count when it makes one.
  auto it = icons_.find(selected_);
  if (it != icons_.end() && it->second != nullptr) {
    widgetkit::setText(engine::ui::Helper::seekWidgetByName(it->second, "bag_count_label"),
                       std::to_string(count));
  }
}

void UIBag::onUse() {
  SoundManager::getInstance()->playClickMusic();
  if (selected_ < 0) return;
  if (!itemUseOpener()) {
    Log::autoLog("%s: the hero experience window is not there yet; item %d not used", kOwner, selected_);
    return;
  }
  // The opened window may report a use after this bag has closed, so the callback holds a weak
  // guard and tests it before it touches the bag.
  std::weak_ptr<const void> guard = owner_.guard();
  itemUseOpener()(selected_, [this, guard] {
    if (!guard.expired()) onCountChanged();
  });
}

void UIBag::onSell() {
  SoundManager::getInstance()->playClickMusic();
  if (selected_ < 0) return;
  UIConfirmSell* window = UIConfirmSell::create(selected_, isEquipment(selected_));
  if (window == nullptr) return;
  // Both callbacks capture the bag itself, so the guard is handed over with them; the second one
  // handles a changed count just as a use does.
  window->setOwnerCallbacks([this] { refreshInfo(); }, [this] { onCountChanged(); }, owner_.guard());
  UIManager::getInstance()->showBaseUIWithMask(window, 999);
}
