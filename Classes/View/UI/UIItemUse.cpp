/*
 * Lets the player spread units of one experience item over the heroes and sends the result in a
 * single request on closing. Until then the units exist only as each cell's used_ count: the cell
 * previews level and experience from it, and the window subtracts the sum over its cells from the
 * bag count, so they share one stock. A cell asks for a unit through the callback set by the
 * window, then counts it itself. Closing gathers the counts, and the window goes whether the
 * server accepts or refuses.
 */
#include "View/UI/UIItemUse.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroExpDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kHoldStartKey = "UIAddExpCell.holdStart";
constexpr const char* kHoldKey = "UIAddExpCell.hold";
constexpr int kColumns = 3;

}  // namespace

// --- UIAddExpCell ---

UIAddExpCell* UIAddExpCell::create(int heroId, int itemId) {
  return engine::finishCreate(new UIAddExpCell(), &UIAddExpCell::initWith, heroId, itemId);
}

bool UIAddExpCell::initWith(int heroId, int itemId) {
  if (HeroPool::getInstance()->getHero(heroId) == nullptr) return false;
  if (!initScreen("hero_touxiang_exp.json", "UIAddExpCell")) return false;
  setName("exp_cell_" + std::to_string(heroId));
  heroId_ = heroId;
  // A negative table value is raised to 0; otherwise the total would fall with each unit used.
  perUnit_ = std::max(0, ItemDB(itemId).getAddHeroExperience());
  room_ = LogicHelper::getInstance()->getHeroExpRoom(heroId);
  HeroDB view(heroId);
  widgetkit::setText(part("name_label"), view.getName());
  if (auto* profession = partAs<engine::ui::ImageView>("profession_image"))
    profession->loadTexture(
        GlobalFunc::getFormatIconPath_Int("common/profession_%d.png", view.getProfession()));
  if (engine::ui::Widget* panel = part("touxiang_panel")) {
    if (TouchHero* portrait = TouchHero::create(heroId)) {
      portrait->setIconSize(panel->getContentSize());
      panel->addChild(portrait);
    }
  }
  if (engine::ui::Widget* button = part("touxiang_button")) {
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      // Holds the cell for the length of the handler, which calls out to the window's callback.
      engine::RefPtr<UIAddExpCell> keep(this);
      onButton(type);
    });
  }
  widgetkit::show(part("max_panel"), false);
  refreshValues();
  return true;
}

// The last unit may overshoot: with room 250 and 100 per unit, 2 units (200) leave the hero open
// and the third (300) fills it. The product is widened first so that it cannot overflow an int.
bool UIAddExpCell::isFull() const { return static_cast<long long>(used_) * perUnit_ >= room_; }

// Fullness is tested first, so a full hero says so even when the bag is empty. take_ only asks; it
// is the increment of used_ that lowers getUnitsLeft for the other cells.
bool UIAddExpCell::useOne() {
  if (isFull()) {
    MsgTips::getInstance()->showMsgTips("经验已满");
    widgetkit::show(part("max_panel"), true);
    return false;
  }
  if (take_ && !take_()) return false;
  ++used_;
  refreshValues();
  return true;
}

// Passes the whole total each time, not the last unit, so the preview depends on used_ alone.
void UIAddExpCell::refreshValues() {
  int level = 1, exp = 0;
  LogicHelper::getInstance()->addHeroExp(heroId_, static_cast<long long>(used_) * perUnit_, &level, &exp);
  widgetkit::setText(part("level_label"), widgetkit::format("Lv.%d", level));
  // 30 experience of 120 needed gives 25 percent; a level that needs none shows a full bar.
  const int need = HeroExpDB(level).getExp();
  if (auto* bar = partAs<engine::ui::LoadingBar>("exp_ProgressBar"))
    bar->setPercent(need > 0 ? 100.f * static_cast<float>(exp) / static_cast<float>(need) : 100.f);
  widgetkit::setText(part("supply_count_BitmapLabel"), widgetkit::format("X%d", used_));
  // A hero already full on opening is not masked yet; the mask then comes with the first try to
  // feed it.
  if (used_ > 0 && isFull()) widgetkit::show(part("max_panel"), true);
}

void UIAddExpCell::onButton(engine::ui::Widget::TouchEventType type) {
  using T = engine::ui::Widget::TouchEventType;
  switch (type) {
    case T::BEGAN:
      moves_ = 0;
      cancelled_ = false;
      // held for a second: one unit every 0.2 s
      scheduleOnce(
          [this](float) {
            schedule(
                [this](float) {
                  // Ends the repetition on the first refusal, or the tip would come back at every
                  // interval.
                  if (!useOne()) stopHold();
                },
                kHoldInterval, kHoldKey);
          },
          kHoldDelay, kHoldStartKey);
      return;
    case T::MOVED:
      // The cells lie in a scroll view, so a drag must not feed a hero. Five move events are
      // tolerated as finger jitter; the sixth cancels both the hold and the unit given on release.
      if (++moves_ > kMaxMoves) {
        cancelled_ = true;
        stopHold();
      }
      return;
    case T::ENDED:
      // Stops the timers before looking at cancelled_, so no repetition outlives the touch.
      stopHold();
      if (cancelled_) return;
      SoundManager::getInstance()->playClickMusic();
      useOne();
      return;
    case T::CANCELED:
      stopHold();
      return;
  }
}

// Either timer may be the live one: the first waits for the hold to begin, the second repeats.
void UIAddExpCell::stopHold() {
  unschedule(kHoldStartKey);
  unschedule(kHoldKey);
}

// --- UIItemUse ---

UIItemUse* UIItemUse::create(int itemId) {
  return engine::finishCreate(new UIItemUse(), &UIItemUse::initWith, itemId);
}

bool UIItemUse::initWith(int itemId) {
  if (!initScreen("exp_hero.json", "UIItemUse")) return false;
  itemId_ = itemId;
  if (engine::ui::Widget* panel = part("exp_panel")) panel->setTouchEnabled(true);
  onTap(
      part("close_button"), [this] { requestClose(); }, widgetkit::Sound::Return);
  auto* scroll = partAs<engine::ui::ScrollView>("ScrollView");
  if (scroll == nullptr) return true;
  const auto& heroes = HeroPool::getInstance()->getAllHeros();
  for (const auto& [heroId, hero] : heroes) {
    UIAddExpCell* cell = UIAddExpCell::create(heroId, itemId);
    // A hero whose cell cannot be built is left out and the others still show.
    if (cell == nullptr) continue;
    cell->setTakeUnit([this] {
      if (getUnitsLeft() > 0) return true;
      MsgTips::getInstance()->showMsgTips("物品已消耗完");
      return false;
    });
    cells_.push_back(cell);
  }
  // The grid is sized from the first cell, so an empty list has to leave here.
  if (cells_.empty()) return true;
  const engine::Size view = scroll->getContentSize();
  const engine::Size cellSize = cells_.front()->getContentSize();
  // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = static_cast<int>((cells_.size() + kColumns - 1) / kColumns);
  const float pitchX = view.width / kColumns;
  const float pitchY = cellSize.height + 10;
  const float height = std::max(view.height, rows * pitchY + 10);
  scroll->setInnerContainerSize(engine::Size(view.width, height));
  for (size_t i = 0; i < cells_.size(); ++i) {
    const float x = (i % kColumns) * pitchX + (pitchX - cellSize.width) / 2;
    // y grows upwards, so rows are counted down from the top. Cell 4 falls in column 1 and row 1,
    // at height minus two pitches; i / kColumns must stay an integer division.
    const float y = height - (static_cast<float>(i / kColumns) + 1) * pitchY;
    cells_[i]->setPosition(x, y);
    scroll->addChild(cells_[i]);
  }
  scroll->jumpToTop();
  return true;
}

void UIItemUse::showSelf() {
  engine::RefPtr<UIItemUse> self(this);
  UIMask* mask = UIHelper::addUIToMaskWithCallFunc(this, [self] { self->requestClose(); });
  if (mask == nullptr) return;
  // Captures a plain pointer: an owning reference kept by the window itself would stop it from
  // being released.
  setCloseHandler([this] { UIHelper::removeMaskFromUI(this); });
  UIManager::getInstance()->showUI(mask, 999);
}

// With 10 in the bag and cells that used 3 and 4, 3 are left.
int UIItemUse::getUnitsLeft() const {
  int used = 0;
  for (const UIAddExpCell* cell : cells_) used += cell->getUsed();
  return PackagePool::getInstance()->getCount(itemId_) - used;
}

std::map<int, int> UIItemUse::getCounts() const {
  std::map<int, int> counts;
  for (const UIAddExpCell* cell : cells_) {
    if (cell->getUsed() > 0) counts[cell->getHeroId()] = cell->getUsed();
  }
  return counts;
}

void UIItemUse::requestClose() {
  // one request, whatever closes the window and however often
  if (closing_) return;
  // Never cleared again, so every path from here has to end in finishClose.
  closing_ = true;
  const std::map<int, int> counts = getCounts();
  // An empty map means no cell used a unit: nothing is sent and the window closes at once.
  if (counts.empty()) return finishClose();
  NetAddExp request;
  sendLatched(
      request, [&] { request.doAddExp(itemId_, counts); },
      [this] {
        // the opener hears of the use before the window goes
        if (onUsed_) onUsed_();
        finishClose();
      },
      [this] {
        // A refusal closes the window as well, since closing_ would block another try; onUsed_ is
        // not run.
        finishClose();
        return false;
      });
}

void UIItemUse::finishClose() { closeWindow(); }
