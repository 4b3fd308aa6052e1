/*
 * Runs both rankings along one path: showTab marks the tab, askList sends its request, and the
 * reply calls fillArena or fillDiamond, which empty the list, read RankPool, make a row per entry
 * with addRow and finish with layoutRows. The tabs share busy_, so one request is on its way at a
 * time and tab_ cannot change before its reply. Rows are replaced only in the fill methods, so the
 * former list stays visible until the new one has arrived.
 */
#include "View/UI/UIRank.h"

#include <algorithm>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/Pool/RankPool.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIPvpRankInfo.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {
constexpr const char* kLayout = "rank.json";
constexpr const char* kArenaRowLayout = "pvp_rank_hero.json";
constexpr const char* kDiamondRowLayout = "rank_diamond.json";
constexpr const char* kOwner = "UIRank";

// The sound comes before the action and does not depend on it: a tab touched while a list is on
// its way still clicks, although showTab ignores it.
void onEnded(engine::ui::Widget* button, std::function<void()> action, bool returnSound = false) {
  widgetkit::onTouchEnded(button, [action, returnSound] {
    if (returnSound) {
      SoundManager::getInstance()->playReturnMusic();
    } else {
      SoundManager::getInstance()->playClickMusic();
    }
    action();
  });
}
}  // namespace

UIRank* UIRank::create() { return engine::finishCreate(new UIRank(), &UIRank::init); }

bool UIRank::init() {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);
  root_ = widgetkit::loadInto(this, kLayout);
  // The row models are never added to the window, so no parent keeps them alive; the references
  // held here do, for as long as rows may be cloned from them.
  arenaRow_ = engine::RefPtr<engine::ui::Widget>(widgetkit::load(kArenaRowLayout));
  diamondRow_ = engine::RefPtr<engine::ui::Widget>(widgetkit::load(kDiamondRowLayout));
  if (!root_ || !arenaRow_ || !diamondRow_) return false;
  heroTab_ = widgetkit::find(root_, "title_hero_button", kOwner);
  diamondTab_ = widgetkit::find(root_, "title_diamond_button", kOwner);
  titleLabel_ = widgetkit::find(root_, "hero_label", kOwner);
  list_ = dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "ScrollView", kOwner));
  onEnded(
      widgetkit::find(root_, "city_back_button_0", kOwner), [] { UIManager::getInstance()->popUI(); }, true);
  onEnded(heroTab_, [this] { showTab(Tab::Arena); });
  onEnded(diamondTab_, [this] { showTab(Tab::Diamond); });
  showTab(Tab::Arena);
  return true;
}

void UIRank::showTab(Tab tab) {
  // Letting a second choice through would change the title and tab_ while the first reply still
  // has to fill the list, and one list's rows could end up under the other's title. Choosing the
  // current tab again is allowed and asks for its list anew.
  if (busy_) return;
  busy_ = true;
  tab_ = tab;
  if (heroTab_) heroTab_->setHighlighted(tab == Tab::Arena);
  if (diamondTab_) diamondTab_->setHighlighted(tab == Tab::Diamond);
  widgetkit::setText(titleLabel_, tab == Tab::Arena ? kArenaTitle : kDiamondTitle);
  if (tab == Tab::Arena) {
    askList(&NetPvpGetTopPlayers::doGetTopPlayers, &UIRank::fillArena);
  } else {
    askList(&NetRank::doRank, &UIRank::fillDiamond);
  }
}

// The request type is deduced from the method pointer, so a call names just two things: the method
// that sends and the method that draws the answer. The two must belong together, since the fill
// method reads what that reply left in RankPool.
template <typename Request>
void UIRank::askList(void (Request::*send)(), void (UIRank::*fill)()) {
  Request request;
  request.addCallFunc(
      [this, fill] {
        // Both outcomes have to clear busy_; if one did not, showTab would turn away every later
        // touch on a tab.
        busy_ = false;
        (this->*fill)();
      },
      owner_.guard());
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        busy_ = false;
        return false;  // the standard tip
      },
      owner_.guard());
  (request.*send)();
}

// Each row has a medal and a number, and shows one of them: place 2 loads "rank_2.png" and hides
// the number, place 4 hides the medal and shows 4. Null when the model cannot be cloned; the fill
// methods then go on with the next entry.
engine::ui::Widget* UIRank::addRow(engine::ui::Widget* model, int index, int place) {
  engine::ui::Widget* row = model->clone();
  if (!row) return nullptr;
  auto* medal = dynamic_cast<engine::ui::ImageView*>(engine::ui::Helper::seekWidgetByName(row, "rank_image"));
  engine::ui::Widget* number = engine::ui::Helper::seekWidgetByName(row, "rank_label");
  const bool medalled = place >= 1 && place <= kMedals;
  if (medal) {
    medal->setVisible(medalled);
    if (medalled) {
      medal->loadTexture(
          GlobalFunc::getFormatIconPath_String("common/%s", "rank_" + std::to_string(place) + ".png"));
    }
  }
  if (number) {
    number->setVisible(!medalled);
    widgetkit::setText(number, std::to_string(place));
  }
  // The tag is the entry's index in the pool's list, counted from 0. It is not the place, and it
  // differs from the position in rows_ once an entry has been skipped.
  row->setTag(index);
  if (list_) list_->addChild(row);
  rows_.push_back(row);
  return row;
}

void UIRank::layoutRows() {
  if (!list_) return;
  // The first row stands for all of them, which holds because the rows of one list are clones of
  // the same model.
  const float height = rows_.empty() ? 0 : rows_.front()->getContentSize().height;
  // Never lower than the visible area, so that a short list hangs from the top edge.
  const float inner = std::max(list_->getContentSize().height, rows_.size() * (height + kRowGap));
  list_->setInnerContainerSize(engine::Size(list_->getContentSize().width, inner));
  for (size_t i = 0; i < rows_.size(); ++i) {
    // The y axis points up, so the first row gets the largest y. Ten rows of height 96 with the
    // gap of 4 in a view 600 high give an inner height of 1000: row 0 goes to 900 and row 9 to 0.
    rows_[i]->setPosition(engine::Vec2(10, inner - (i + 1) * (height + kRowGap)));
  }
  list_->jumpToTop();
}

void UIRank::fillArena() {
  if (list_) list_->removeAllChildren();
  // rows_ holds plain pointers to the children just removed, so it has to be emptied along with
  // them.
  rows_.clear();
  const RankPool::UserList& users = RankPool::getInstance()->getRankUsers();
  for (size_t i = 0; i < users.size(); ++i) {
    const PVPUserModel* user = users[i].get();
    // Rank 0 is place 1. An entry with a negative rank takes its place from its position instead:
    // the fifth entry becomes place 5.
    const int place = user->rank >= 0 ? user->rank + 1 : static_cast<int>(i) + 1;
    engine::ui::Widget* row = addRow(arenaRow_.get(), static_cast<int>(i), place);
    if (!row) continue;
    widgetkit::setText(engine::ui::Helper::seekWidgetByName(row, "user_level_label"),
                       "Lv." + std::to_string(user->userLevel));
    widgetkit::setText(engine::ui::Helper::seekWidgetByName(row, "user_name_label"), user->nickName);
    // The button keeps the number, not the user, because the pool may be refilled before the
    // touch. The card is looked up at that moment, and nothing opens when nobody holds the rank
    // any more.
    const int rank = user->rank;
    onEnded(engine::ui::Helper::seekWidgetByName(row, "info_button"), [rank] {
      if (UIPvpRankInfo* info = UIPvpRankInfo::create(rank)) {
        UIManager::getInstance()->showUI(UIHelper::addUIToMaskNotAnimate(info), 999);
      }
    });
  }
  layoutRows();
}

void UIRank::fillDiamond() {
  if (list_) list_->removeAllChildren();
  rows_.clear();
  const std::vector<rankDiamondData>& ranks = RankPool::getInstance()->diamondRanks;
  for (size_t i = 0; i < ranks.size(); ++i) {
    // The place is the position in the answer, counted from 1, so this list depends on arriving in
    // order.
    engine::ui::Widget* row = addRow(diamondRow_.get(), static_cast<int>(i), static_cast<int>(i) + 1);
    if (!row) continue;
    widgetkit::setText(engine::ui::Helper::seekWidgetByName(row, "user_level_label"),
                       "Lv." + std::to_string(ranks[i].level));
    widgetkit::setText(engine::ui::Helper::seekWidgetByName(row, "user_name_label"), ranks[i].nickname);
    widgetkit::setText(engine::ui::Helper::seekWidgetByName(row, "diamond_count_lebel"),
                       std::to_string(ranks[i].diamond));
  }
  layoutRows();
}
