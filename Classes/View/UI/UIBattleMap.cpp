// Sections: creation; pages; rules; display; touches; entering and leaving.
#include "View/UI/UIBattleMap.h"

#include <algorithm>
#include <vector>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/LevelResDB.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/CommonAction.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "tc_zy.json";
constexpr const char* kOwner = "UIBattleMap";
constexpr const char* kArrowFile = "armature/down_arrow/down_arrow.ExportJson";
constexpr const char* kArrowName = "down_arrow";
constexpr const char* kArrowMovement = "down_arrow";
constexpr const char* kNotOpenTip = "关卡尚未开启";
// The up button gets this offset negated and the down button gets it as it is, so the two sway in
// mirrored directions.
constexpr float kPageButtonSway = 15;

std::string iconName(int checkPointId) { return "check_point_" + std::to_string(checkPointId); }

// The check point rows of a map in their order on it.
std::vector<int> rowsInOrder(const LevelDB& rows) {
  // The result holds row indices, not check point ids. It starts as 0, 1, 2 and so on and is
  // sorted by sequence: rows with sequences 3, 1, 2 give the order 1, 2, 0. The stable sort keeps
  // rows of equal sequence in table order, so the choice of a map's first row does not vary
  // between calls.
  std::vector<int> order(static_cast<size_t>(rows.getRowCount()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&rows](int a, int b) { return rows.getSequence(a) < rows.getSequence(b); });
  return order;
}

// The map of the check point to play next of a type (see getCommonCurMapID).
int curMapId(int latestPassed) {
  // Here -1 means that nothing of the type is passed yet. If the latest pass closes map 2 and the
  // next check point lies on map 3, the result is 3 when that one is playable and 2 when it is
  // not. After the last check point there is no next one, and the map of the latest pass stays
  // current.
  if (latestPassed == -1) return 1;
  const int next = LevelDB::getNextLevelID(latestPassed);
  if (next != -1 && UIBattleMap::isLevelAvaliable(next)) return LevelDB(next).getMapID();
  return LevelDB(latestPassed).getMapID();
}

// Unlike curMapId, this does not ask whether the next check point is playable.
int nextLevelId(int type, int latestPassed) {
  if (latestPassed == -1) {
    const int first = LevelDB::getFirstLevelID(type);
    // An id of 0 or less from the table becomes -1, the one value refreshArrowPos tests for "no
    // target".
    return first > 0 ? first : -1;
  }
  return LevelDB::getNextLevelID(latestPassed);
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

UIBattleMap* UIBattleMap::createNormalUI() {
  return engine::finishCreate(new UIBattleMap(), &UIBattleMap::initWithMapType, kNormal);
}

UIBattleMap* UIBattleMap::createHardUI() {
  return engine::finishCreate(new UIBattleMap(), &UIBattleMap::initWithMapType, kHard);
}

UIBattleMap* UIBattleMap::create(int checkPointId) {
  return engine::finishCreate(new UIBattleMap(), &UIBattleMap::initWithLevelID, checkPointId);
}

UIBattleMap* UIBattleMap::showFromSource(int checkPointId, engine::Node* source) {
  // This gate is stricter than isLevelAvaliable: a check point that is playable but not yet won is
  // refused here too.
  if (!LevelPool::getInstance()->isLevelPassed(checkPointId)) {
    MsgTips::getInstance()->showMsgTips(kNotOpenTip);
    return nullptr;
  }
  UIBattleMap* map = create(checkPointId);
  if (map == nullptr) return nullptr;
  // The side menu flag must be set before showSelf, because onEnter reads it when the window comes
  // on stage.
  map->hideComboBox();
  map->setSourceWindow(source);
  map->showSelf();
  return map;
}

void UIBattleMap::showSelf() { UIManager::getInstance()->pushUI(this); }

bool UIBattleMap::initWithMapType(int type) {
  if (!readFromJson()) return false;
  // A value other than kHard falls back to the normal maps, so mapType_ holds one of the two known
  // types from here on.
  mapType_ = type == kHard ? kHard : kNormal;
  return finishInit();
}

bool UIBattleMap::initWithLevelID(int checkPointId) {
  if (!readFromJson()) return false;
  const LevelDB row(checkPointId);
  const int type = row.getType();
  // On this fallback the focus fields keep their -1, so the page and the arrow are chosen as if no
  // check point had been asked for.
  if (row.isEmpty() || (type != kNormal && type != kHard)) {
    Log::autoLog("UIBattleMap: check point %d is not on the campaign map; the normal map opens",
                 checkPointId);
    mapType_ = kNormal;
  } else {
    // The focus is not cleared later: while its type is shown, refreshArrowPos keeps pointing at
    // this check point instead of the next one to play.
    focusLevelId_ = checkPointId;
    focusType_ = type;
    focusMapId_ = row.getMapID();
    mapType_ = type;
  }
  return finishInit();
}

// Both init methods call this first, since finishInit needs the two page views. A missing layout
// or page view fails the creation, while the page buttons, the type buttons and the title are
// tested for null where they are used.
bool UIBattleMap::readFromJson() {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  setTag(kTag);
  setName(kOwner);

  normalPages_ = dynamic_cast<engine::ui::PageView*>(widgetkit::find(root_, "tc_zy_PageView", kOwner));
  if (normalPages_ == nullptr) return false;
  // the hard maps: a second page view in the same place
  hardPages_ = engine::ui::PageView::create();
  // Anchor, position and size are copied so that switching type only has to swap the visibility of
  // the two views.
  hardPages_->setAnchorPoint(normalPages_->getAnchorPoint());
  hardPages_->setPosition(normalPages_->getPosition());
  hardPages_->setContentSize(normalPages_->getContentSize());
  hardPages_->setName("tc_zy_hard_PageView");
  normalPages_->getParent()->addChild(hardPages_, normalPages_->getLocalZOrder());
  // pages change only through the page buttons
  normalPages_->setTouchEnabled(false);
  hardPages_->setTouchEnabled(false);

  normalBtn_ = dynamic_cast<engine::ui::Button*>(widgetkit::find(root_, "tc_zy_pt_button", kOwner));
  hardBtn_ = dynamic_cast<engine::ui::Button*>(widgetkit::find(root_, "tc_zy_jy_button", kOwner));
  upBtn_ = widgetkit::find(root_, "tc_zy_up_button", kOwner);
  downBtn_ = widgetkit::find(root_, "tc_zy_down_button", kOwner);
  title_ = dynamic_cast<engine::ui::Text*>(widgetkit::find(root_, "tc_zy_bt_label", kOwner));
  backBtn_ = widgetkit::find(root_, "city_back_button", kOwner);
  if (upBtn_) CommonAction::runHorizonMove(upBtn_, -kPageButtonSway);
  if (downBtn_) CommonAction::runHorizonMove(downBtn_, kPageButtonSway);
  widgetkit::onTouchEnded(normalBtn_, [this] { onTouchNormalBtn(); });
  widgetkit::onTouchEnded(hardBtn_, [this] { onTouchHardBtn(); });
  widgetkit::onTouchEnded(upBtn_, [this] { onTouchUpBtn(); });
  widgetkit::onTouchEnded(downBtn_, [this] { onTouchDownBtn(); });
  widgetkit::onTouchEnded(backBtn_, [this] { onTouchBackBtn(); });
  UINewBee::getInstance()->getBattleRetBtn(backBtn_);
  // This is the default handle; setMainDelegate can replace it afterwards. onTouchBackBtn skips
  // the guide's store step when it is null.
  city_ = GameLayer::getInstance()->getMainDelegate();
  return true;
}

bool UIBattleMap::finishInit() {
  // The order matters: the pages must exist before a page index can be set, the title and page
  // buttons read that index, and the arrow needs the icons.
  initPageView();
  // each type opens on its current map, the focus check point's type on
  // the focus's map
  for (int type : {kNormal, kHard}) {
    const int pages = getPageCount(type);
    // Map ids count from 1 and page indices from 0, so map 3 is page 2.
    int page = (type == kHard ? getHardCurMapID() : getCommonCurMapID()) - 1;
    if (focusLevelId_ != -1 && focusType_ == type) page = focusMapId_ - 1;
    // A focus on a map not reached yet ends on the last page: map 5 with 3 pages gives index 4,
    // clamped to 2. The test for pages also keeps the clamp's upper bound from falling below its
    // lower one.
    if (pages > 0) getPageView(type)->setCurrentPageIndex(std::clamp(page, 0, pages - 1));
  }
  showMapBtn();
  showPageView();
  refreshArrowPos();
  return true;
}

// ---------------------------------------------------------------------------
// Pages
// ---------------------------------------------------------------------------

void UIBattleMap::initPageView() {
  normalPages_->removeAllPages();
  hardPages_->removeAllPages();
  // Pages are added without gaps from map 1, which gives the rule that page index equals map id
  // minus 1. getLevelIcon, showPageView and refreshPageViewByLevelID depend on it.
  for (int mapId = 1; mapId <= getCommonCurMapID(); ++mapId)
    normalPages_->addPage(createPage(kNormal, mapId));
  for (int mapId = 1; mapId <= getHardCurMapID(); ++mapId) hardPages_->addPage(createPage(kHard, mapId));
}

// The page is only built here; the caller adds it to the view of its type. The normal view's size
// serves both types because the hard view copied it.
engine::ui::Layout* UIBattleMap::createPage(int type, int mapId) {
  auto* page = engine::ui::Layout::create();
  page->setContentSize(normalPages_->getContentSize());
  page->setName("map_page_" + std::to_string(type) + "_" + std::to_string(mapId));
  const LevelDB rows(type, mapId);
  if (rows.isEmpty()) Log::autoLog("UIBattleMap: map %d of type %d has no check points", mapId, type);
  bool first = true;
  for (int i : rowsInOrder(rows)) {
    const int id = rows.getID(i);
    const LevelResDB art(id);
    if (first) {
      // The map's background comes from the art row of its first check point in sequence, so a map
      // without rows gets none.
      page->setBackGroundImage(
          GlobalFunc::getFormatIconPath_String("battle/%s", art.getMapArt() + ".pvr.ccz"));
    }
    auto* icon =
        engine::ui::ImageView::create(GlobalFunc::getFormatIconPath_String("battle/%s", art.getArt()));
    // With the anchor in the lower left corner, the table's coordinates name that corner.
    // refreshArrowPos counts on this when it works out the top centre of the icon.
    icon->setAnchorPoint(engine::Vec2(0, 0));
    icon->setPosition(static_cast<float>(art.getX()), static_cast<float>(art.getY()));
    // The check point id is the tag by which refreshLocks and getLevelIcon find the icon again.
    icon->setTag(id);
    icon->setName(iconName(id));
    icon->setTouchEnabled(true);
    // a drag that starts on an icon must not turn the page
    icon->setPropagateTouchEvents(false);
    // The id is captured by value, as the loop moves on. Greyed icons stay touchable, and
    // onTouchLevelIcon does the refusing.
    widgetkit::onTouchEnded(icon, [this, id] {
      SoundManager::getInstance()->playClickMusic();
      onTouchLevelIcon(id);
    });
    page->addChild(icon);
    // This runs for the first icon of each page built, including pages added after a battle.
    if (first) UINewBee::getInstance()->doNewbeeFive(50, icon);
    first = false;
    const LevelPoolModel* level = LevelPool::getInstance()->getLevel(id);
    // Stars need a pool record with at least one star and a non-zero sub check point value in the
    // art row. refreshLevelInfo applies the same test, so the two must change together.
    if (level != nullptr && level->star > 0 && art.getSubCheckPoint() != 0) {
      engine::ui::ImageView* star = widgetkit::image(getStarIcon(level->star));
      icon->addChild(star, 0, kStarTag);
    }
  }
  // This comes after the loop because it looks the icons up among the page's children.
  refreshLocks(page, type, mapId);
  return page;
}

void UIBattleMap::refreshLocks(engine::ui::Layout* page, int type, int mapId) {
  const LevelDB rows(type, mapId);
  for (int i = 0; i < rows.getRowCount(); ++i) {
    engine::Node* icon = page->getChildByTag(rows.getID(i));
    if (icon == nullptr) continue;
    // Testing the present state both ways lets this run repeatedly on one page: an icon is greyed
    // or restored only when its state has to change.
    const bool open = isLevelAvaliable(rows.getID(i));
    if (open && GrayRender::isGray(icon)) GrayRender::getInstance()->removeGray(icon);
    if (!open && !GrayRender::isGray(icon)) GrayRender::getInstance()->addGray(icon);
  }
}

engine::ui::Widget* UIBattleMap::getLevelIcon(int checkPointId) const {
  const LevelDB row(checkPointId);
  if (row.isEmpty()) return nullptr;
  engine::ui::PageView* view = getPageView(row.getType());
  const int index = row.getMapID() - 1;
  // A map that has no page yet gives null, so callers must expect it for check points the player
  // has not reached.
  if (view == nullptr || index < 0 || index >= static_cast<int>(view->getPages().size())) return nullptr;
  return dynamic_cast<engine::ui::Widget*>(
      view->getPages()[static_cast<size_t>(index)]->getChildByTag(checkPointId));
}

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

std::string UIBattleMap::getStarIcon(int stars) {
  // The clamp keeps the file name within the three star pictures: 0 gives picture 1 and 5 gives
  // picture 3.
  return GlobalFunc::getFormatIconPath_Int("battle/check_star_%d.png", std::clamp(stars, 1, 3));
}

bool UIBattleMap::isLevelAvaliable(int checkPointId) {
  const LevelPool* pool = LevelPool::getInstance();
  // A passed check point is accepted without reading its row. Otherwise the required one must be
  // passed, where 0 means that none is named, or this must be the type's first. The player's level
  // plays no part here; onTouchLevelIcon checks it separately.
  if (pool->isLevelPassed(checkPointId)) return true;
  const LevelDB row(checkPointId);
  if (row.isEmpty()) return false;
  if (row.getRequiredID() != 0 && pool->isLevelPassed(row.getRequiredID())) return true;
  return LevelDB::getFirstLevelID(row.getType()) == checkPointId;
}

int UIBattleMap::getLimitLv(int checkPointId) { return LevelDB(checkPointId).getNeedLevel(); }

int UIBattleMap::getCommonCurMapID() { return curMapId(LevelPool::getInstance()->getCommonCurLevelID()); }
int UIBattleMap::getHardCurMapID() { return curMapId(LevelPool::getInstance()->getHardCurLevelID()); }

int UIBattleMap::getCommonNextLevelID() {
  return nextLevelId(kNormal, LevelPool::getInstance()->getCommonCurLevelID());
}
int UIBattleMap::getHardNextLevelID() {
  return nextLevelId(kHard, LevelPool::getInstance()->getHardCurLevelID());
}

// ---------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------

void UIBattleMap::refreshArrowPos() {
  // The old arrow goes first and the pointer is cleared, so each early return below leaves the map
  // without an arrow rather than with an outdated one.
  if (arrow_) arrow_->removeFromParent();
  arrow_ = nullptr;
  const int target = focusLevelId_ != -1 && focusType_ == mapType_
                         ? focusLevelId_
                         : (mapType_ == kHard ? getHardNextLevelID() : getCommonNextLevelID());
  engine::ui::Widget* icon = target == -1 ? nullptr : getLevelIcon(target);
  if (icon == nullptr) return;
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  // The armature data is loaded only if the shared cache lacks it; if loading fails, the map
  // simply shows no arrow.
  if (!cache->hasArmatureData(kArrowName) && !cache->addArmatureFileInfo(kArrowFile)) return;
  engine::armature::Armature* arrow = engine::armature::Armature::create(kArrowName);
  if (arrow == nullptr) return;
  const engine::Size size = icon->getContentSize();
  // This is the middle of the icon's top edge: an icon at (100, 200) of size 80 by 60 puts the
  // arrow at (140, 260).
  arrow->setPosition(icon->getPosition() + engine::Vec2(size.width / 2, size.height));
  // The arrow is a sibling of the icon on the same page, so it moves with that page and is out of
  // sight while another one is shown. Its z-order lifts it above the icons.
  icon->getParent()->addChild(arrow, kArrowZOrder);
  arrow->getAnimation()->play(kArrowMovement);
  arrow_ = arrow;
}

// The stars and locks are read from LevelPool, so the battle's result must be in the pool before
// this is called.
void UIBattleMap::refreshLevelInfo(int checkPointId) {
  const LevelDB row(checkPointId);
  if (row.isEmpty()) {
    Log::autoLog("UIBattleMap::refreshLevelInfo: unknown check point %d", checkPointId);
    return;
  }
  engine::ui::Widget* icon = getLevelIcon(checkPointId);
  const LevelPoolModel* level = LevelPool::getInstance()->getLevel(checkPointId);
  if (icon != nullptr && level != nullptr && level->star > 0 &&
      LevelResDB(checkPointId).getSubCheckPoint() != 0) {
    // Without the removal, a better result would lay a second star picture over the old one.
    icon->removeChildByTag(kStarTag);
    icon->addChild(widgetkit::image(getStarIcon(level->star)), 0, kStarTag);
  }
  // This must precede the arrow's refresh, because the next check point's icon may be on a page
  // that is added only here.
  refreshPageViewByLevelID(row.getType(), checkPointId);
  refreshArrowPos();
  // the first clear that starts the store tour points at the way back
  UINewBee::getInstance()->doNewbeeStore(220, backBtn_);
}

void UIBattleMap::refreshPageViewByLevelID(int type, int checkPointId) {
  engine::ui::PageView* view = getPageView(type);
  const int next = LevelDB::getNextLevelID(checkPointId);
  if (view == nullptr || next == -1) return;
  const int mapId = LevelDB(next).getMapID();
  const int pages = static_cast<int>(view->getPages().size());
  // With 2 pages and a playable next check point on map 3, page 3 is added. If that map exists but
  // its next check point is not playable, no page is added.
  if (mapId > pages && isLevelAvaliable(next)) {
    // Maps in between are added too, which keeps page index and map id in step.
    for (int m = pages + 1; m <= mapId; ++m) view->addPage(createPage(type, m));
    // The current page is not turned; the redraw lets the down button appear for the new page.
    if (type == mapType_) showPageView();
  } else if (mapId >= 1 && mapId <= pages) {
    refreshLocks(view->getPages()[static_cast<size_t>(mapId - 1)], type, mapId);
  }
}

// Call this after a change of mapType_, of the current page or of the page count, since
// visibility, page buttons and title are derived from them here.
void UIBattleMap::showPageView() {
  normalPages_->setVisible(mapType_ == kNormal);
  hardPages_->setVisible(mapType_ == kHard);
  if (mapType_ == kHard) {
    showDirectionBtnOfHardMap();
  } else {
    showDirectionBtnOfCommonMap();
  }
  showTitleName(mapType_, getCurPageIndex() + 1);
}

void UIBattleMap::showMapBtn() {
  if (normalBtn_) normalBtn_->setHighlighted(mapType_ == kNormal);
  if (hardBtn_) hardBtn_->setHighlighted(mapType_ == kHard);
}

void UIBattleMap::showTitleName(int type, int mapId) {
  const LevelDB rows(type, mapId);
  const std::vector<int> order = rowsInOrder(rows);
  // The name comes from the same first row in sequence that supplies the background; a map without
  // rows clears the title.
  if (title_) title_->setString(order.empty() ? std::string() : rows.getMapName(order.front()));
}

// The argument is the number of pages. With 3 pages, index 0 shows only the down button, index 1
// both and index 2 only the up button; a single page shows neither.
void UIBattleMap::showDirectionButtons(int pageCount) {
  const int index = getCurPageIndex();
  if (upBtn_) upBtn_->setVisible(index > 0);
  if (downBtn_) downBtn_->setVisible(index < pageCount - 1);
}

void UIBattleMap::showDirectionBtnOfCommonMap() { showDirectionButtons(getPageCount(kNormal)); }
void UIBattleMap::showDirectionBtnOfHardMap() { showDirectionButtons(getPageCount(kHard)); }

int UIBattleMap::getCurPageIndex() const {
  // A negative index from the view is read as 0, so the title then asks for map 1.
  return static_cast<int>(std::max<ssize_t>(getPageView(mapType_)->getCurrentPageIndex(), 0));
}

int UIBattleMap::getPageCount(int type) const {
  engine::ui::PageView* view = getPageView(type);
  return view ? static_cast<int>(view->getPages().size()) : 0;
}

void UIBattleMap::scrollToPage(int index) {
  // The page buttons pass index minus or plus 1 unchecked; a step past either end is dropped here.
  if (index < 0 || index >= getPageCount(mapType_)) return;
  getPageView(mapType_)->scrollToPage(index);
  showPageView();
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void UIBattleMap::onTouchLevelIcon(int checkPointId) {
  const int need = getLimitLv(checkPointId);
  // The level comes first, so a player of level 10 touching a check point that needs 12 gets the
  // toast even if it is also locked. With the level reached, a locked icon does nothing.
  if (UserPool::getInstance()->getUserLv() < need) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(20, need));
    return;
  }
  if (!isLevelAvaliable(checkPointId)) return;
  UINewBee::getInstance()->doNewbeeFive(51, getLevelIcon(checkPointId));
  showCheckPoint(checkPointId);
}

// Neither the player's level nor the lock is tested here; onTouchLevelIcon does that before
// calling.
bool UIBattleMap::showCheckPoint(int checkPointId) {
  UIBattleInfo* info = UIBattleInfo::create(checkPointId);
  if (info == nullptr) return false;
  info->setDelegate(this);  // its start opens the formation through this map
  UIManager::getInstance()->pushUI(info);
  return true;
}

void UIBattleMap::switchType(int type) {
  SoundManager::getInstance()->playClickMusic();
  // The type must change before the three refreshes, which all read it. Each view keeps its own
  // current page, so switching back returns to the page left earlier.
  mapType_ = type;
  showMapBtn();
  showPageView();
  refreshArrowPos();
}

void UIBattleMap::onTouchNormalBtn() { switchType(kNormal); }
void UIBattleMap::onTouchHardBtn() { switchType(kHard); }

void UIBattleMap::onTouchUpBtn() {
  SoundManager::getInstance()->playClickMusic();
  scrollToPage(getCurPageIndex() - 1);
}

void UIBattleMap::onTouchDownBtn() {
  SoundManager::getInstance()->playClickMusic();
  scrollToPage(getCurPageIndex() + 1);
}

void UIBattleMap::goBattleFormationUI(int checkPointId) {
  UIManager::getInstance()->pushUI(UILevelFormation::create(checkPointId));
}

void UIBattleMap::onTouchBackBtn() {
  engine::RefPtr<UIBattleMap> keep(this);  // popping below releases the window
  SoundManager::getInstance()->playReturnMusic();
  // the guide's way back to the store (it marks step 223 itself)
  if (city_ != nullptr) UINewBee::getInstance()->doNewbeeStore(221, backBtn_);
  // The callback runs while this window is still on the stack.
  if (returnCallback_) returnCallback_();
  if (source_) {
    source_->removeFromParent();
    source_ = nullptr;
    // The container on the game layer and the window inside it carry the same tag, and both are
    // made visible again. This happens only when a source window was set.
    if (engine::Node* container = GameLayer::getInstance()->getChildByTag(kSourceReturnTag)) {
      container->setVisible(true);
      if (engine::Node* window = container->getChildByTag(kSourceReturnTag)) window->setVisible(true);
    }
  }
  UIManager::getInstance()->popUI();
  GameLayer::getInstance()->showUserHeadInfo();
}

// ---------------------------------------------------------------------------
// Entering and leaving
// ---------------------------------------------------------------------------

void UIBattleMap::onEnter() {
  engine::ui::Widget::onEnter();
  GameLayer* city = GameLayer::getInstance();
  city->hideChatWin();
  // The flag is read at each entry, so changing it while the map is on stage has no effect until
  // the next one.
  if (showComboBox_) {
    city->showComboBox();
    city->stretchInComboBox();
  } else {
    city->hideComboBox();
  }
}

void UIBattleMap::onExit() {
  GameLayer* city = GameLayer::getInstance();
  city->showChatWin();
  // The side menu is shown again even if this map had hidden it, so the hiding does not outlast
  // the map's time on stage.
  city->showComboBox();
  engine::ui::Widget::onExit();
}
