/*
 * Lets the player pick a fragment from the bag and craft or sell it. UICombine fills its scroll
 * list in timed batches from ids_, with next_ as the cursor; touching an icon runs select, which
 * looks up the first recipe using that fragment and fills the info panel. The use button opens
 * UIConfirmCombine, which checks count and gold before it sends the request. After a craft or a
 * sale, control returns to refreshItemNum, which either updates the counts in place or rebuilds
 * the list.
 */
#include "View/UI/UICombine.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ItemMixinDB.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "View/UI/UIConfirmSell.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "engine/core/Action.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kFillKey = "UICombine.fill";
constexpr int kColumns = 5;
constexpr float kCell = 90;
constexpr float kPitch = 100;

std::string prompt(int n) { return LogicHelper::getInstance()->getSystemPromp(n); }

// The first recipe that uses the fragment: product, count, gold, kind.
struct Use {
  int product = 0;
  int needed = 0;
  int gold = 0;
  int itemType = 0;
};

// Looks the recipe up by ingredient, not by product, and copies the first row's values out of the
// shared ItemMixinDB. A fragment without a recipe gives product 0, which initWith rejects and
// select uses to switch the use button off.
Use firstUseOf(int fragmentId) {
  Use use;
  ItemMixinDB* recipes = ItemMixinDB::getInstance();
  recipes->initWithNeedItemID(fragmentId);
  if (recipes->getRowCount() == 0) return use;
  use.product = recipes->getItemID(0);
  use.needed = recipes->getSubCount(0);
  use.gold = recipes->getGold(0);
  use.itemType = recipes->getItemType(0);
  return use;
}

std::string nameOf(int id) {
  return LogicHelper::getInstance()->isEquipTypeByID(id) ? EquipDB(id).getName() : ItemDB(id).getName();
}

// Clears the panel first, so selecting one fragment after another replaces the icon instead of
// stacking them. With a null icon the old content stays.
void addIcon(engine::ui::Widget* panel, TouchIcon* icon) {
  if (panel == nullptr || icon == nullptr) return;
  panel->removeAllChildren();
  icon->setIconSize(panel->getContentSize());
  panel->addChild(icon);
}

}  // namespace

// --- UIConfirmCombine ---

UIConfirmCombine* UIConfirmCombine::create(int fragmentId) {
  return engine::finishCreate(new UIConfirmCombine(), &UIConfirmCombine::initWith, fragmentId);
}

// The recipe is looked up before the layout is loaded, so a fragment without one fails early; the
// use button's handler tests the result of create for null.
bool UIConfirmCombine::initWith(int fragmentId) {
  const Use use = firstUseOf(fragmentId);
  if (use.product == 0) {
    Log::autoLog("UIConfirmCombine: no recipe uses %d", fragmentId);
    return false;
  }
  if (!initScreen("mixin_mixin.json", "UIConfirmCombine")) return false;
  fragmentId_ = fragmentId;
  productId_ = use.product;
  needed_ = use.needed;
  gold_ = use.gold;
  if (engine::ui::Widget* panel = part("confirm_panel")) panel->setTouchEnabled(true);
  widgetkit::setText(part("pin_title_label"), prompt(44));
  widgetkit::setText(part("item_count_label"),
                     std::to_string(PackagePool::getInstance()->getCount(fragmentId)));
  widgetkit::setText(part("item_limit_label"), widgetkit::format("/%d", needed_));
  widgetkit::setText(part("item_name_label"), nameOf(productId_));
  widgetkit::setText(part("need_gold_label"), std::to_string(gold_));
  addIcon(part("item_0_panel"), TouchIcon::createItem(fragmentId));
  // item_type 3 makes an equipment
  addIcon(part("item_1_panel"),
          use.itemType == 3 ? TouchIcon::createEquip(productId_) : TouchIcon::createItem(productId_));
  onTap(part("mixin_button"), [this] { onMix(); });
  onTap(
      part("close_button"), [this] { closeWindow(); }, widgetkit::Sound::Return);
  return true;
}

// Both limits are inclusive: with needed_ 10 and gold_ 500, owning exactly 10 fragments and 500
// gold passes. The request names the product, not the fragment, and isSending stops a second tap
// while one is under way.
void UIConfirmCombine::onMix() {
  if (isSending()) return;
  if (PackagePool::getInstance()->getCount(fragmentId_) < needed_) {
    return MsgTips::getInstance()->showMsgTips(prompt(55));
  }
  if (UserPool::getInstance()->golds < gold_) return MsgTips::getInstance()->showMsgTips(prompt(56));
  NetItemCombine request;
  sendLatched(
      request, [&] { request.doCombine(productId_); },
      [this] {
        // Runs on success. The callback comes before closeWindow because it is a member of this
        // window and must run while the window still exists.
        GameLayer::getInstance()->refreshUserGoldUI();
        if (crafted_) crafted_();
        closeWindow();
      });
}

// --- UICombine ---

UICombine* UICombine::create() { return engine::finishCreate(new UICombine(), &UICombine::init); }

bool UICombine::init() {
  if (!initScreen("mixin.json", "UICombine")) return false;
  scroll_ = partAs<engine::ui::ScrollView>("item_ScrollView");
  pricePanel_ = part("price_panel");
  if (pricePanel_ != nullptr) {
    pricePanel_->setTouchEnabled(true);
    // The layout position is kept as the end point of the slide in select, which moves the panel
    // away from it first.
    panelHome_ = pricePanel_->getPosition();
    pricePanel_->setVisible(false);
  }
  onTap(part("quanbu_Button"), [this] { showList(ALL); });
  onTap(part("eq_button"), [this] { showList(EQUIPMENT); });
  onTap(part("page_button"), [this] { showList(PAGE); });
  onTap(
      part("city_back_button"), [this] { onBack(); }, widgetkit::Sound::Return);
  onTap(part("sold_button"), [this] {
    if (selected_ == 0) return;
    UIConfirmSell* sale = UIConfirmSell::create(selected_, false);
    if (sale == nullptr) return;
    // Both callbacks do the same recount, so the list and the panel follow the bag whichever one
    // the sale window calls.
    sale->setOwnerCallbacks([this] { refreshItemNum(); }, [this] { refreshItemNum(); }, guard());
    UIManager::getInstance()->showBaseUIWithMask(sale, 999);
  });
  onTap(part("use_button"), [this] {
    UIConfirmCombine* confirm = UIConfirmCombine::create(selected_);
    if (confirm == nullptr) return;
    // The callback holds a counted reference, so this screen stays alive for refreshItemNum as
    // long as the confirmation holds the callback.
    engine::RefPtr<UICombine> self(this);
    confirm->setCraftedCallback([self] { self->refreshItemNum(); });
    confirm->showOnMask();
  });
  showList(ALL);
  return true;
}

// Starts the list over for a tab. An index out of range is clamped, so 7 shows PAGE. The selected
// fragment and its panel are left alone, so they stay up across a tab change.
void UICombine::showList(int tab) {
  tab_ = std::clamp(tab, 0, 2);
  const char* tabs[3] = {"quanbu_Button", "eq_button", "page_button"};
  for (int i = 0; i < 3; ++i) {
    // The current tab's button is the one that is not bright.
    if (engine::ui::Widget* button = part(tabs[i])) button->setBright(i != tab_);
  }
  // The previous tab's filler is stopped before its state is reset, since both fills share ids_,
  // next_ and the schedule key.
  unschedule(kFillKey);
  ids_.clear();
  next_ = 0;
  if (scroll_ == nullptr) return;
  scroll_->removeAllChildren();
  PackagePool* bag = PackagePool::getInstance();
  PackagePool::PackageRefMap entries;
  // ALL passes both tests and so collects both kinds; each of the other tabs skips one.
  if (tab_ != PAGE) entries = bag->getAllEquipBroken();
  if (tab_ != EQUIPMENT) {
    for (const auto& [id, entry] : bag->getAllPageBroken()) entries[id] = entry;  // merged by id
  }
  for (const auto& [id, entry] : entries) ids_.push_back(id);
  const engine::Size view = scroll_->getContentSize();
  // Integer division plus one covers a partly filled last row: 7 fragments give 7 / 5 + 1 = 2
  // rows, 200 high. The inner height is never less than the view's, and addBatch measures the icon
  // positions down from it, so it must be set before the first batch.
  const int rows = static_cast<int>(ids_.size() / kColumns) + 1;
  scroll_->setInnerContainerSize(engine::Size(view.width, std::max(view.height, rows * kPitch)));
  scroll_->jumpToTop();
  // The first five icons appear at once and the timer starts only if some are left. With 12
  // fragments, 5 come now, 5 at the first tick and 2 at the second, which then stops the timer.
  addBatch();
  if (!isFilled()) schedule([this](float) { addBatch(); }, kBatchSeconds, kFillKey);
}

void UICombine::addBatch() {
  const engine::Size view = scroll_->getContentSize();
  const float height = scroll_->getInnerContainerSize().height;
  const float column = view.width / kColumns;
  for (int added = 0; added < kBatch && next_ < ids_.size(); ++added, ++next_) {
    const int id = ids_[next_];
    TouchIcon* icon = TouchIcon::createItem(id);
    // The loop still advances next_, so an id without an icon leaves its cell empty and cannot
    // stall the fill.
    if (icon == nullptr) continue;
    icon->setIconSize(engine::Size(kCell, kCell));
    icon->setName("fragment_" + std::to_string(id));
    // The cell follows from the index in ids_, not from the number of icons added. In a view 500
    // wide, index 7 is column 2, row 1: x is 2 * 100 + (100 - 90) / 2 = 205, and y is the height
    // minus 200, because y grows upwards.
    const size_t i = next_;
    icon->setPosition((i % kColumns) * column + (column - kCell) / 2,
                      height - (static_cast<float>(i / kColumns) + 1) * kPitch);
    auto* count =
        widgetkit::text(std::to_string(PackagePool::getInstance()->getCount(id)), UIHelper::kNameFont, 18);
    // Anchored at its lower right corner, the number grows to the left and stays inside the icon
    // as it gets longer.
    count->setAnchorPoint(engine::Vec2(1, 0));
    count->setPosition(kCell - 4, 4);
    count->setName("count_label");
    icon->addChild(count, 3);
    icon->addTouchEventCallFunc(
        [this, id](TouchIcon*, engine::Ref*, engine::ui::Widget::TouchEventType type) {
          if (type != engine::ui::Widget::TouchEventType::ENDED) return;
          // Holds the screen for the length of the call, so it cannot be released while select is
          // still using its members.
          engine::RefPtr<UICombine> keep(this);
          select(id);
        });
    scroll_->addChild(icon);
  }
  if (isFilled()) unschedule(kFillKey);
}

// Also called by refreshItemNum for the fragment already chosen, so it must be repeatable:
// panelIn_ keeps the slide to the first call, and the rest simply fills the panel again from the
// current bag.
void UICombine::select(int fragmentId) {
  selected_ = fragmentId;
  if (pricePanel_ == nullptr) return;
  if (!panelIn_) {
    // the first touch slides the info panel in
    panelIn_ = true;
    const float width = pricePanel_->getContentSize().width;
    // Starts one panel width to the right of home, and is made visible only once it is there.
    pricePanel_->setPosition(panelHome_ + engine::Vec2(width, 0));
    pricePanel_->setVisible(true);
    pricePanel_->runAction(engine::MoveTo::create(kSlideSeconds, panelHome_));
  }
  const Use use = firstUseOf(fragmentId);
  const int owned = PackagePool::getInstance()->getCount(fragmentId);
  addIcon(part("item_panel"), TouchIcon::createItem(fragmentId));
  widgetkit::setText(part("item_name_label"), ItemDB(fragmentId).getName());
  widgetkit::setText(part("item_count_label"), widgetkit::format("拥有%d件", owned));
  widgetkit::setText(part("item_label"), ItemDB(fragmentId).getDescription());
  widgetkit::setText(part("item_count_label_0"), std::to_string(owned));
  widgetkit::setText(part("item_limit_label_0"), widgetkit::format("/%d", use.needed));
  widgetkit::setText(part("gold_count_label"), std::to_string(use.gold));
  // a fragment no recipe uses cannot be used
  widgetkit::setActive(part("use_button"), use.product != 0);
}

// With nothing selected, only the counts on the icons are renewed.
void UICombine::refreshItemNum() {
  const int selected = selected_;
  if (selected != 0 && PackagePool::getInstance()->getCount(selected) < 1) {
    // used up: the panel goes and the list is rebuilt
    selected_ = 0;
    // The next touch will slide the panel in again, and with selected_ at 0 the sell button does
    // nothing until then.
    panelIn_ = false;
    widgetkit::show(pricePanel_, false);
    showList(tab_);
    return;
  }
  if (scroll_ != nullptr) {
    // Changing the labels in place keeps the scroll position and a running fill; icons the filler
    // has yet to add read their count when they are made.
    for (engine::Node* child : scroll_->getScrolledChildren()) {
      auto* icon = dynamic_cast<TouchIcon*>(child);
      if (icon == nullptr) continue;
      widgetkit::setText(engine::ui::Helper::seekWidgetByName(icon, "count_label"),
                         std::to_string(PackagePool::getInstance()->getCount(icon->getId())));
    }
  }
  if (selected != 0) select(selected);
}

void UICombine::onBack() {
  // The filler is stopped before the screen is popped, so no further batch is added to a list that
  // is leaving.
  unschedule(kFillKey);
  GameLayer::getInstance()->showUserHeadInfo();
  UIManager::getInstance()->popUI();
}
