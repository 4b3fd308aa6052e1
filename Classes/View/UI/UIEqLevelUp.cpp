/*
 * Runs the screen that raises a hero's worn equipment in stars, plus the picker that changes the
 * hero. initialise resets the state and builds the fodder list, onSlot takes the piece, and
 * onFodder and onRemove change selection_, from which recompute projects stars, points and cost.
 * Both upgrades send a request and end in onSucceeded, which reads counts and the piece from the
 * pools again. slot_ and equipId_ are 0 while no piece is selected. icons_ holds plain pointers to
 * children of the scroll view, so it has to be emptied whenever those children are removed.
 */
#include "View/UI/UIEqLevelUp.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/EquipmentUpDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIPayPrompt.h"
#include "View/Widget/ItemIconUI.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

// One key for the fill timer, so that a rebuild, the last batch and leaving the screen all cancel
// the same one.
constexpr const char* kFillKey = "UIEqLevelUp.fill";
// Marks the icon added to a slot panel, so that a change of hero removes that icon and leaves the
// panel's other children alone.
constexpr int kSlotIconTag = 40;
constexpr float kRowPitch = 100;
constexpr float kCell = 90;

// A refused upgrade: the screen's own tip.
bool failed() {
  MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(63));
  return true;
}

std::string prompt(int n) { return LogicHelper::getInstance()->getSystemPromp(n); }
void tip(const std::string& text) { MsgTips::getInstance()->showMsgTips(text); }
std::string slotPanel(int slot) { return std::to_string(slot) + "_item_panel"; }

// Upgrade points one piece of the bag entry gives.
int pointsOf(int itemId, bool isEquip) {
  return isEquip ? EquipDB(itemId).getEquipmentUp() : ItemDB(itemId).getEquipmentUpNum();
}

}  // namespace

// --- SelectHeroUI ---

SelectHeroUI* SelectHeroUI::create(UIEqLevelUp* owner) {
  return engine::finishCreate(new SelectHeroUI(), &SelectHeroUI::initWith, owner);
}

bool SelectHeroUI::initWith(UIEqLevelUp* owner) {
  if (!initScreen("eq_level_up_tc.json", "SelectHeroUI")) return false;
  owner_ = owner;
  if (engine::ui::Widget* panel = part("select_panel")) panel->setTouchEnabled(true);
  auto* scroll = partAs<engine::ui::ScrollView>("ScrollView");
  if (scroll == nullptr) return true;
  const auto& heroes = HeroPool::getInstance()->getAllHeros();  // ascending id
  const engine::Size view = scroll->getContentSize();
  const float pitch = kCell + 2 * kMargin;
  // Rounds up to whole rows: 11 heroes give (11 + 4) / 5 = 3 rows, 300 high at a pitch of 90 + 2 *
  // 5 = 100.
  const int rows = static_cast<int>((heroes.size() + kColumns - 1) / kColumns);
  const float height = std::max(view.height, rows * pitch);
  scroll->setInnerContainerSize(engine::Size(view.width, height));
  size_t i = 0;
  for (const auto& [heroId, hero] : heroes) {
    TouchHero* cell = TouchHero::create(heroId);
    if (cell == nullptr) continue;
    cell->setIconSize(engine::Size(kCell, kCell));
    cell->setName("select_hero_" + std::to_string(heroId));
    // Rows are counted down from the top while y grows upwards. With a height of 300, the hero at
    // index 6 is in column 1 of row 1, so x is 5 + 100 = 105 and y is 300 - 200 + 5 = 105.
    cell->setPosition(kMargin + (i % kColumns) * pitch,
                      height - (static_cast<float>(i / kColumns) + 1) * pitch + kMargin);
    const int id = heroId;
    cell->addTouchEventCallFunc(
        [this, id](TouchHero*, engine::Ref*, engine::ui::Widget::TouchEventType type) {
          if (type != engine::ui::Widget::TouchEventType::ENDED) return;
          // Holds the picker until the handler returns, since closeWindow may drop the last other
          // reference while this lambda is still running.
          engine::RefPtr<SelectHeroUI> keep(this);
          SoundManager::getInstance()->playClickMusic();
          if (owner_ != nullptr) owner_->initialise(id);
          closeWindow();
        });
    scroll->addChild(cell);
    ++i;
  }
  scroll->jumpToTop();
  return true;
}

// --- UIEqLevelUp ---

UIEqLevelUp* UIEqLevelUp::create() { return engine::finishCreate(new UIEqLevelUp(), &UIEqLevelUp::init); }

bool UIEqLevelUp::init() {
  if (!initScreen("eq_level_up.json", "UIEqLevelUp")) return false;
  scroll_ = partAs<engine::ui::ScrollView>("ScrollView_106");
  const bool diamonds = UserPool::getInstance()->vip_level >= kDiamondUpgradeVipLevel;
  // The VIP level is read once here for the display; onDiamondUpgrade tests it again before it
  // sends anything.
  for (const char* name : {"diamond_button", "diamond_image", "diamond_label"})
    widgetkit::show(part(name), diamonds);
  onTap(
      part("city_back_button"), [this] { onLeave(); }, widgetkit::Sound::Return);
  onTap(part("hero_panel"), [this] { onChangeHero(); });
  onTap(part("change_hero_button"), [this] { onChangeHero(); });
  onTap(part("eq_up_button"), [this] { onGoldUpgrade(); });
  onTap(part("diamond_button"), [this] { onDiamondUpgrade(); });
  for (int slot = 1; slot <= 6; ++slot) onTap(part(slotPanel(slot)), [this, slot] { onSlot(slot); });

  // the first hero (ascending id) wearing anything, else the first hero
  const auto& heroes = HeroPool::getInstance()->getAllHeros();
  // -1 stands for no hero found. With heroes 3, 5 and 8 where only 5 and 8 wear something, the
  // loop first takes 3, then replaces it with 5 and stops.
  int first = -1;
  for (const auto& [heroId, hero] : heroes) {
    if (first == -1) first = heroId;
    if (!hero->equips.empty()) {
      first = heroId;
      break;
    }
  }
  if (first != -1) {
    initialise(first);
  } else {
    widgetkit::show(part("show_panel"), false);
    widgetkit::show(part("Panel_9"), false);
  }
  return true;
}

// Switches the whole screen to another hero. A hero that is not owned is logged and leaves the
// present one on show with its selection. The pieces are drawn from the pool, and both detail
// panels stay hidden until a slot is tapped.
void UIEqLevelUp::initialise(int heroId) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (hero == nullptr) {
    Log::autoLog("UIEqLevelUp: hero %d is not owned", heroId);
    return;
  }
  heroId_ = heroId;
  // Has to come before refreshScrollView, because it resets the cells through icons_ while they
  // still exist.
  clearSelection();
  slot_ = 0;
  equipId_ = 0;
  projection_ = EquipStarProjection();
  if (engine::ui::Widget* panel = part("hero_panel")) {
    panel->removeAllChildren();
    if (TouchHero* portrait = TouchHero::create(heroId)) {
      portrait->setIconSize(panel->getContentSize());
      panel->addChild(portrait);
    }
  }
  widgetkit::setText(part("hero_name_label"), HeroDB(heroId).getName());
  for (int slot = 1; slot <= 6; ++slot) {
    engine::ui::Widget* panel = part(slotPanel(slot));
    if (panel == nullptr) continue;
    while (engine::Node* old = panel->getChildByTag(kSlotIconTag)) old->removeFromParent();
    const HeroEquipModel* worn = hero->getEquip(slot);
    if (worn == nullptr) continue;
    if (TouchIcon* icon = TouchIcon::createEquip(worn->equipId)) {
      icon->setIconSize(panel->getContentSize());
      icon->setStars(worn->star);
      icon->setTag(kSlotIconTag);
      panel->addChild(icon);
    }
  }
  widgetkit::show(part("Panel_9"), false);
  widgetkit::show(part("show_panel"), false);
  refreshScrollView();
}

// Rebuilds the list from the bag without touching selection_; addBatch puts the chosen counts back
// on the new cells. Without a scroll view the list stays empty, which counts as filled, so no
// timer starts and addBatch, which uses scroll_ unchecked, is not reached.
void UIEqLevelUp::refreshScrollView() {
  // A timer left from the previous list would otherwise go on adding cells while the new one is
  // being filled.
  unschedule(kFillKey);
  fodder_.clear();
  owned_.clear();
  // Emptied together with the cells removed below, so that getFodderIcon cannot return a pointer
  // to a destroyed one.
  icons_.clear();
  next_ = 0;
  if (scroll_ == nullptr) return;
  scroll_->removeAllChildren();
  const auto& bag = PackagePool::getInstance()->getAll();  // ascending id
  std::vector<int> firstGroup;
  // first the equipment-kind items that give points, then the rest that do
  for (const auto& [id, entry] : bag) {
    ItemDB item(id);
    if (!item.isEmpty() && item.getType() == ItemDB::EQUIPMENT && item.getEquipmentUpNum() > 0 &&
        entry->count > 0) {
      fodder_.emplace_back(id, LogicHelper::getInstance()->isEquipTypeByID(id));
      firstGroup.push_back(id);
    }
  }
  for (const auto& [id, entry] : bag) {
    // Entries taken by the first pass are skipped, so an id is listed once. The item table is
    // asked before the equipment table, and an id that gives points in both is listed as an item.
    if (entry->count < 1 || std::find(firstGroup.begin(), firstGroup.end(), id) != firstGroup.end()) continue;
    ItemDB item(id);
    if (!item.isEmpty() && item.getEquipmentUpNum() > 0) {
      fodder_.emplace_back(id, false);
    } else if (EquipDB(id).getEquipmentUp() > 0) {
      fodder_.emplace_back(id, true);
    }
  }
  // A snapshot of the bag that limits what onFodder accepts; onSucceeded brings it up to date
  // after an upgrade.
  for (const auto& [id, isEquip] : fodder_) owned_[id] = PackagePool::getInstance()->getCount(id);
  const engine::Size view = scroll_->getContentSize();
  // Integer division plus one: 12 entries give 12 / 5 + 1 = 3 rows, and an empty list still gives
  // one.
  const int rows = static_cast<int>(fodder_.size() / kColumns) + 1;
  scroll_->setInnerContainerSize(engine::Size(view.width, std::max(view.height, rows * kRowPitch)));
  scroll_->jumpToTop();
  // The first cells are added at once and the timer only handles the rest. Twelve entries arrive
  // as 5 now, 5 after one interval and 2 after the next.
  addBatch();
  if (!isFodderFilled()) schedule([this](float) { addBatch(); }, kBatchSeconds, kFillKey);
}

void UIEqLevelUp::addBatch() {
  const engine::Size view = scroll_->getContentSize();
  const float height = scroll_->getInnerContainerSize().height;
  const float column = view.width / kColumns;
  // next_ keeps the place in fodder_ between calls. It also moves past an entry whose icon could
  // not be created, which leaves a gap in the grid but lets the filling finish.
  for (int added = 0; added < kBatch && next_ < fodder_.size(); ++added, ++next_) {
    const auto [id, isEquip] = fodder_[next_];
    ItemIconUI* icon = ItemIconUI::create(id, isEquip, owned_[id]);
    if (icon == nullptr) continue;
    icon->setName("fodder_" + std::to_string(id));
    // a 90 x 90 cell, centred in its column and row
    const engine::Size size = icon->getContentSize();
    // The smaller ratio keeps the proportions: an icon of 120 x 100 is scaled by min(0.75, 0.9) =
    // 0.75 and becomes 90 x 75.
    if (size.width > 0 && size.height > 0) icon->setScale(std::min(kCell / size.width, kCell / size.height));
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const size_t i = next_;
    // Entry 7 is in column 2 of row 1, so its centre lies 2.5 columns from the left and 150 below
    // the top.
    icon->setPosition((static_cast<float>(i % kColumns) + 0.5f) * column,
                      height - (static_cast<float>(i / kColumns) + 0.5f) * kRowPitch);
    const int itemId = id;
    icon->addTouchEventCallFunc(
        [this, itemId](ItemIconUI*, engine::Ref*, engine::ui::Widget::TouchEventType type) {
          if (type != engine::ui::Widget::TouchEventType::ENDED) return;
          engine::RefPtr<UIEqLevelUp> keep(this);
          SoundManager::getInstance()->playClickMusic();
          onFodder(itemId);
        });
    icon->addTouchRemoveBtnCallFunc(
        [this, itemId](ItemIconUI*, engine::Ref*, engine::ui::Widget::TouchEventType type) {
          if (type != engine::ui::Widget::TouchEventType::ENDED) return;
          engine::RefPtr<UIEqLevelUp> keep(this);
          SoundManager::getInstance()->playClickMusic();
          onRemove(itemId);
        });
    if (auto it = selection_.find(id); it != selection_.end()) icon->userOnTouch(it->second);
    scroll_->addChild(icon);
    icons_[id] = icon;
  }
  if (isFodderFilled()) unschedule(kFillKey);
}

ItemIconUI* UIEqLevelUp::getFodderIcon(int itemId) const {
  auto it = icons_.find(itemId);
  return it == icons_.end() ? nullptr : it->second;
}

// An empty slot drops the current piece and its selection too. Tapping the piece already selected
// changes nothing, so the chosen fodder is kept.
void UIEqLevelUp::onSlot(int slot) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  const HeroEquipModel* worn = hero ? hero->getEquip(slot) : nullptr;
  if (worn == nullptr) {
    tip(prompt(25));
    widgetkit::show(part("show_panel"), false);
    widgetkit::show(part("Panel_9"), false);
    slot_ = 0;
    equipId_ = 0;
    clearSelection();
    return;
  }
  if (slot == slot_ && worn->equipId == equipId_) return;
  clearSelection();
  refUpEqInfo(worn->equipId, slot);
}

// The id is copied into the lambda, so the returned function keeps reading the rows of this piece
// even if equipId_ changes later.
EquipStarRows UIEqLevelUp::rows() const {
  const int equipId = equipId_;
  return [equipId](int star) {
    const EquipmentUpDB row(equipId, star);
    return EquipStarRow{row.getNextStart(), row.getNextStarRemaining(), row.getNeedGold(),
                        row.getNeedDiamond()};
  };
}

// Takes the worn piece's stored star and points as the starting state for later projections. It
// does not clear the selection, so callers that change the piece do that first.
void UIEqLevelUp::refUpEqInfo(int equipmentId, int slot) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  const HeroEquipModel* worn = hero ? hero->getEquip(slot) : nullptr;
  if (worn == nullptr || worn->equipId != equipmentId) {
    Log::autoLog("UIEqLevelUp: hero %d does not wear %d in slot %d", heroId_, equipmentId, slot);
    return;
  }
  slot_ = slot;
  equipId_ = equipmentId;
  startStar_ = worn->star;
  startPoints_ = worn->upgradePoints;
  // Projecting with 0 added points tells whether the piece is already at its top. equipId_ must be
  // set by now, since upgradeRows reads it.
  maxAtStart_ = projectEquipStar(upgradeRows(), startStar_, startPoints_, 0).atMax;
  widgetkit::show(part("show_panel"), true);
  widgetkit::show(part("Panel_9"), true);
  widgetkit::setText(part("item_name_label"), EquipDB(equipmentId).getName());
  widgetkit::setText(part("now_star_label_1"), std::to_string(startStar_));
  if (engine::ui::Widget* properties = part("item_count_label")) {
    properties->removeAllChildren();
    widgetkit::setText(properties, "");
    LogicHelper::getInstance()->getEnchantEquipPropertStr(heroId_, slot, equipmentId, properties);
  }
  recompute();
}

long long UIEqLevelUp::selectedPoints() const {
  long long points = 0;
  for (const auto& [id, count] : selection_) {
    auto it =
        std::find_if(fodder_.begin(), fodder_.end(), [id = id](const auto& f) { return f.first == id; });
    const bool isEquip = it != fodder_.end() ? it->second : LogicHelper::getInstance()->isEquipTypeByID(id);
    // Widened before multiplying so that a large count cannot overflow int. Three pieces of 20
    // points and two of 50 add up to 160.
    points += static_cast<long long>(count) * pointsOf(id, isEquip);
  }
  return points;
}

// Used for both maxAtStart_ and the projection, so the two agree on whether the piece can rise.
EquipStarRows UIEqLevelUp::upgradeRows() const {
  // a piece of colour 0 gains no stars: it shows the top state
  if (!LogicHelper::getInstance()->canEquipUpStar(EquipDB(equipId_).getQuality()))
    return [](int) { return EquipStarRow(); };
  return rows();
}

void UIEqLevelUp::recompute() {
  if (equipId_ == 0) return;
  // worked out again from the piece's stored state on every change, so a
  // selection added and taken back returns to the start exactly
  projection_ = projectEquipStar(upgradeRows(), startStar_, startPoints_, selectedPoints());
  showProjection();
}

void UIEqLevelUp::showProjection() {
  const EquipStarProjection& p = projection_;
  // The top state depends on where the piece started, not on the projection. If the chosen fodder
  // is what brings it to the top, the star panels and the price stay visible.
  const bool topFromStart = maxAtStart_;
  widgetkit::setText(part("limit_label"), std::to_string(p.needed));
  widgetkit::setText(part("eq_up_label"), std::to_string(p.points));
  if (auto* bar = partAs<engine::ui::LoadingBar>("eq_up_ProgressBar")) bar->setPercent(p.percent());
  widgetkit::setText(part("now_star_label"), std::to_string(p.star));
  widgetkit::setText(part("next_star_label"), std::to_string(p.nextStar));
  widgetkit::show(part("left_star_panel"), !topFromStart);
  widgetkit::show(part("right_star_panel"), !topFromStart);
  widgetkit::show(part("max_star_label"), topFromStart);
  if (topFromStart) {
    widgetkit::setText(part("Label_45"), prompt(26));
    widgetkit::setText(part("diamond_label"), prompt(26));
    return;
  }
  widgetkit::setText(part("Label_45"), p.atStart() ? prompt(27) : std::to_string(p.gold));
  // With nothing added yet, the label shows the price of the single step that onDiamondUpgrade
  // would buy; otherwise it shows the projection's diamonds.
  widgetkit::setText(part("diamond_label"),
                     std::to_string(p.atStart() ? rows()(startStar_).diamond : static_cast<int>(p.diamond)));
}

void UIEqLevelUp::onFodder(int itemId) {
  if (equipId_ == 0) return tip(prompt(24));
  // Once the projection reaches the top no more fodder is taken, though onRemove can still take
  // some back.
  if (!mayAdd()) return;
  // The subscript creates an entry of 0 for a new id. It is erased again if none is owned, because
  // onGoldUpgrade relies on selection_.empty() to mean that nothing is chosen.
  const int chosen = selection_[itemId];
  if (chosen >= owned_[itemId]) {
    if (chosen == 0) selection_.erase(itemId);
    return;
  }
  selection_[itemId] = chosen + 1;
  catalogues_[itemId] = PackagePool::getInstance()->getName(itemId);
  recompute();
  if (ItemIconUI* icon = getFodderIcon(itemId)) icon->userOnTouch(selection_[itemId]);
}

void UIEqLevelUp::onRemove(int itemId) {
  auto it = selection_.find(itemId);
  if (it == selection_.end()) return;
  ItemIconUI* icon = getFodderIcon(itemId);
  // Going from 1 to 0 removes the entry from both maps, which keeps their ids the same for the
  // gold request.
  if (--it->second <= 0) {
    selection_.erase(it);
    catalogues_.erase(itemId);
    if (icon != nullptr) icon->noSelectItem(0);
  } else if (icon != nullptr) {
    icon->userOnTouch(it->second);
  }
  recompute();
}

void UIEqLevelUp::clearSelection() {
  for (const auto& [id, count] : selection_) {
    if (ItemIconUI* icon = getFodderIcon(id)) icon->noSelectItem(0);
  }
  selection_.clear();
  catalogues_.clear();
}

void UIEqLevelUp::onGoldUpgrade() {
  if (isSending() || equipId_ == 0 || selection_.empty()) return;
  // Compares with the gold of the whole projection, which covers all the fodder chosen.
  if (UserPool::getInstance()->golds < projection_.gold) {
    UIPayPrompt::show(UIPayPrompt::kGoldShort);
    return;
  }
  NetUpEqUseGold request;
  // Slots run from 1 to 6 on this screen, while the request is given 0 to 5.
  sendLatched(
      request, [&] { request.doNetUseGoldUpEq(heroId_, slot_ - 1, selection_, catalogues_); },
      [this] { onSucceeded(); }, failed);
}

void UIEqLevelUp::onDiamondUpgrade() {
  if (isSending() || equipId_ == 0) return;
  if (UserPool::getInstance()->vip_level < kDiamondUpgradeVipLevel) return;
  if (maxAtStart_) return;
  // maxAtStart_ has already ruled out pieces that cannot rise, so the row of the starting star is
  // read directly. Chosen fodder plays no part in this upgrade.
  const EquipStarRow start = rows()(startStar_);
  // what the request spends: the one step from the starting star
  if (UserPool::getInstance()->diamond < start.diamond) {
    UIPayPrompt::show(UIPayPrompt::kDiamondShort);
    return;
  }
  NetUpEqUseDiam request;
  sendLatched(
      request, [&] { request.doNetUseDiamUpEq(heroId_, slot_ - 1, start.nextStar); },
      [this] { onSucceeded(); }, failed);
}

void UIEqLevelUp::onSucceeded() {
  SoundManager::getInstance()->playOnEquipLvUpMusic();
  GameLayer::getInstance()->refreshUserGoldUI();
  GameLayer::getInstance()->refreshUserCoinUI();
  const int slot = slot_, equipId = equipId_;
  selection_.clear();
  catalogues_.clear();
  // the counts from the bag; a material used up rebuilds the list
  bool usedUp = false;
  for (const auto& [id, isEquip] : fodder_) {
    const int count = PackagePool::getInstance()->getCount(id);
    owned_[id] = count;
    if (count < 1) usedUp = true;
    if (ItemIconUI* icon = getFodderIcon(id)) icon->refshItemIcon();
  }
  // Rebuilding empties fodder_, which the loop above walks, so the loop only sets a flag and the
  // rebuild waits until it has ended.
  if (usedUp) refreshScrollView();
  // the piece's new stars on its slot
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  if (engine::ui::Widget* panel = part(slotPanel(slot))) {
    if (auto* icon = dynamic_cast<TouchIcon*>(panel->getChildByTag(kSlotIconTag))) {
      const HeroEquipModel* worn = hero ? hero->getEquip(slot) : nullptr;
      icon->setStars(worn ? worn->star : 0);
    }
  }
  // Reads the new star and points from the pool and, with the selection now empty, shows the
  // projection from that new start.
  refUpEqInfo(equipId, slot);
}

void UIEqLevelUp::onChangeHero() {
  if (HeroPool::getInstance()->getAllHeros().empty()) return tip(prompt(28));
  if (SelectHeroUI* picker = SelectHeroUI::create(this)) picker->showOnMask();
}

void UIEqLevelUp::onLeave() {
  unschedule(kFillKey);
  // Needs icons_ to reach the cells, so it runs before the maps are emptied. popUI comes last
  // because it may release this screen.
  clearSelection();
  fodder_.clear();
  owned_.clear();
  icons_.clear();
  GameLayer::getInstance()->showComboBox();
  UIManager::getInstance()->popUI();
}
