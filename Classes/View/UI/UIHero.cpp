/*
 * Shows the hero list with its tabs, owned heroes first and the others below a banner.
 * showHerosList works out each cell's position up front and queues the cells in pending_; addBatch
 * then creates them a few at a time on a timer. A tap on an owned hero opens the detail window, a
 * tap on another one the summon box or the fragment sources. The queue, the timer and the scroll
 * view's children belong together and are reset together on a tab change.
 */
#include "View/UI/UIHero.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Logic/LogicHelper.h"
#include "View/UI/UIGetHeroMsgBox.h"
#include "View/UI/UIGetStone.h"
#include "View/UI/UIHeroFrame.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/ui/ScrollView.h"

namespace {

// The index of a name is the option its tab passes to showHerosList, so the order matters.
constexpr const char* kTabs[4] = {"quanbu_Button", "qianpai_Button", "zhongpai_Button", "houpai_Button"};
constexpr float kRowPitch = UIHeroFrame::kHeight + 10;
constexpr float kColumnGap = 20;
constexpr float kBannerHeight = 60;
// Names the fill timer so that it can be cancelled from several places.
constexpr const char* kFillKey = "UIHero.fill";

}  // namespace

UIHero* UIHero::create() { return engine::finishCreate(new UIHero(), &UIHero::init); }

bool UIHero::init() {
  if (!initScreen("hero.json", "UIHero")) return false;
  for (int i = 0; i < 4; ++i) {
    tabs_[i] = part(kTabs[i]);
    onTap(tabs_[i], [this, i] { showHerosList(i); });
  }
  scroll_ = partAs<engine::ui::ScrollView>("scroll_view_panel");
  engine::ui::Widget* back = part("city_back_button");
  onTap(
      back, [this] { onBack(); }, widgetkit::Sound::Return);
  if (back != nullptr) UINewBee::getInstance()->getHeroReturnBtn(back);
  showHerosList(ALL);
  return true;
}

void UIHero::showHerosList(int option) {
  // Out of range options are pulled in, so 7 selects the last tab and tabs_ is never indexed
  // outside its four entries.
  option_ = std::clamp(option, 0, 3);
  for (int i = 0; i < 4; ++i) {
    // the chosen tab shows pressed
    if (tabs_[i] != nullptr) tabs_[i]->setBright(i != option_);
  }
  // The old timer and queue go first; otherwise cells of the former tab would still be added to
  // the emptied view.
  unschedule(kFillKey);
  pending_.clear();
  owned_.clear();
  unowned_.clear();
  if (scroll_ == nullptr) return;
  scroll_->removeAllChildren();

  HeroPool* pool = HeroPool::getInstance();
  HeroPool::HeroList heroes;
  switch (option_) {
    case FRONT:
      heroes = pool->getSortedFrontHeros();
      break;
    case MIDDLE:
      heroes = pool->getSortedMiddleHeros();
      break;
    case BACK:
      heroes = pool->getSortedBackHeros();
      break;
    default:
      heroes = pool->getSortedAllHeros();
  }
  for (const HeroPoolModel* hero : heroes) owned_.push_back(hero->heroId);
  HeroDB shown;
  shown.initAllShowHeros();
  for (int row = 0; row < shown.getRowCount(); ++row) {
    const int id = shown.getID(row);
    // Heroes in the pool are skipped, so the lower part holds only heroes the player lacks.
    if (pool->getHero(id) != nullptr) continue;
    // front row 0, middle row 1, back row 2
    if (option_ != ALL && shown.getPosition(row) != option_ - 1) continue;
    unowned_.push_back(id);
  }

  const engine::Size view = scroll_->getContentSize();
  // Two cells per row, rounded up: 5 heroes give (5 + 1) / 2 = 3 rows, 4 give 2.
  const int ownedRows = static_cast<int>((owned_.size() + 1) / 2);
  const int unownedRows = static_cast<int>((unowned_.size() + 1) / 2);
  const float banner = unowned_.empty() ? 0 : kBannerHeight + 10;
  // The container is at least as high as the view. Positions count upwards from the bottom, so the
  // rows are laid out downwards from this height and a short list still starts at the top.
  const float height = std::max(view.height, ownedRows * kRowPitch + banner + unownedRows * kRowPitch + 10);
  scroll_->setInnerContainerSize(engine::Size(view.width, height));
  scroll_->jumpToTop();
  // Centres the two columns; in a view too narrow for them the left edge stays at 0.
  const float left = std::max(0.f, (view.width - 2 * UIHeroFrame::kWidth - kColumnGap) / 2);
  // Gives the bottom-left corner of a cell. Index 3 is column 1 of the second row, so its bottom
  // lies two row pitches below top.
  const auto at = [&](size_t index, float top) {
    const float x = left + (index % 2) * (UIHeroFrame::kWidth + kColumnGap);
    const float y = top - (static_cast<float>(index / 2) + 1) * kRowPitch;
    return engine::Vec2(x, y);
  };
  for (size_t i = 0; i < owned_.size(); ++i) pending_.push_back({owned_[i], true, at(i, height)});
  if (!unowned_.empty()) {
    // The lower edge of the banner serves as the top from which the second group's rows are
    // counted.
    const float bannerBottom = height - ownedRows * kRowPitch - banner;
    auto* image = widgetkit::image(GlobalFunc::getAutoIconPath("common/hero_get.png"));
    image->setAnchorPoint(engine::Vec2(0.5f, 0));
    image->setPosition(view.width / 2, bannerBottom);
    image->setName("hero_get_image");
    scroll_->addChild(image);
    for (size_t i = 0; i < unowned_.size(); ++i)
      pending_.push_back({unowned_[i], false, at(i, bannerBottom)});
  }
  // The first batch is added at once, so the list does not open empty; the timer starts only when
  // cells are left over.
  addBatch();
  if (!pending_.empty()) schedule([this](float) { addBatch(); }, kBatchSeconds, kFillKey);
}

// Adds up to kBatch cells from the front of the queue. A cell whose frame cannot be created is
// dropped without counting, and its place in the grid stays empty.
void UIHero::addBatch() {
  int added = 0;
  while (!pending_.empty() && added < kBatch) {
    // Copied, because the erase that follows would leave a reference to the front element invalid.
    const Cell cell = pending_.front();
    pending_.erase(pending_.begin());
    engine::ui::Widget* frame = nullptr;
    if (cell.owned) {
      frame = UIHeroFrame::create(cell.heroId, [this](int id) { onTouchOwned(id); });
    } else {
      frame = UIHeroBrokenFrame::create(cell.heroId, [this](int id) { onTouchUnowned(id); });
    }
    if (frame == nullptr) continue;
    // cells are placed by their bottom-left corner
    frame->setAnchorPoint(engine::Vec2::ZERO);
    frame->setPosition(cell.position);
    scroll_->addChild(frame);
    ++added;
    // The guide step is tied to the first owned cell and firstAdded_ keeps later batches and tab
    // changes from starting it again.
    if (cell.owned && !firstAdded_) {
      firstAdded_ = true;
      UINewBee::getInstance()->doNewbeeEight(84, frame);
    }
  }
  // The timer is stopped from here once the queue is empty, as it would otherwise keep firing.
  if (pending_.empty()) unschedule(kFillKey);
}

void UIHero::onTouchOwned(int heroId) {
  // Holds a reference so that this window survives until the end of the function, whatever the
  // guide or the opened window does.
  engine::RefPtr<UIHero> keep(this);
  // The frame is looked up by name, hero_frame_ plus the id; when it is not found only the guide
  // step is skipped.
  if (engine::ui::Widget* frame =
          scroll_ ? engine::ui::Helper::seekWidgetByName(scroll_, "hero_frame_" + std::to_string(heroId))
                  : nullptr) {
    UINewBee::getInstance()->doNewbeeEight(85, frame);
  }
  UIHeroMain* main = UIHeroMain::create(heroId);
  if (main == nullptr) return;
  main->setDelegate(this);
  // Passes the owned heroes of the current tab in their displayed order, not the whole pool.
  main->setHeroList(owned_);
  main->showSelf();
}

void UIHero::onTouchUnowned(int heroId) {
  const HeroMixinDB summon = LogicHelper::getInstance()->getNextStarRow(heroId);
  // With 10 fragments needed, 9 open the sources window and 10 the summon box.
  if (PackagePool::getInstance()->getCount(summon.getHeroBroken()) < summon.getCount()) {
    if (UIGetStone* sources = UIGetStone::create(heroId)) sources->showSelf();
    return;
  }
  UIGetHeroMsgBox* box = UIGetHeroMsgBox::create(heroId);
  if (box == nullptr) return;
  // The callback runs after the server's answer, so it holds its own reference to keep the list
  // alive until then.
  engine::RefPtr<UIHero> self(this);
  box->setSummonedCallback([self] { self->refreshList(); });
  box->showSelf();
}

// Becoming visible refreshes the list, so changes made while it was hidden show up; hiding leaves
// the cells as they are.
void UIHero::setUIVisible(bool visible) {
  setVisible(visible);
  if (visible) refreshList();
}

void UIHero::onBack() {
  // The timer is stopped before the window is popped so that no batch is added afterwards. popUI
  // comes last, since the steps before it still use this window's button.
  unschedule(kFillKey);
  UINewBee::getInstance()->doNewbeeEight(93, part("city_back_button"));
  GameLayer::getInstance()->showUserHeadInfo();
  UIManager::getInstance()->popUI();
}
