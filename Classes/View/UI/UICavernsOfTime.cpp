/*
 * Builds a hall window from a table of button names and big check point ids, greys the buttons
 * whose id is closed on the server's weekday, and opens one of two windows when a button is
 * pressed. Both concrete halls hand their table to the shared initHall, and a press on a hall
 * button or the back button first goes through the virtual acceptTouch. The hero trial overrides
 * that hook, so while its guide points at one button the other presses are dropped. The pointing
 * is scheduled for the frame after the window is entered.
 */
#include "View/UI/UICavernsOfTime.h"

#include "App/GameLayer.h"
#include "App/TimeDefault.h"
#include "Data/DB/BigCheckPointDB.h"
#include "Sound/SoundManager.h"
#include "View/UI/UICheckPointSelect.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kOwner = "UIDungeonHall";
}  // namespace

bool UIDungeonHall::isOpenToday(int bigId) {
  return BigCheckPointDB::isOpenOnWeekday(bigId, TimeDefault::getInstance()->getServerWeekday());
}

bool UIDungeonHall::initHall(const char* name, const char* layout, const std::vector<Hall>& halls) {
  if (!engine::ui::Widget::init()) return false;
  setName(name);
  root_ = widgetkit::loadInto(this, layout);
  if (root_ == nullptr) return false;
  halls_ = halls;
  for (const Hall& hall : halls_) {
    engine::ui::Widget* button = widgetkit::find(root_, hall.button, kOwner);
    if (button == nullptr) continue;
    // Greying happens once, at creation. onTouchHall asks for the weekday again at each touch, so
    // the window it opens follows the current day even if the grey does not.
    if (!isOpenToday(hall.bigId)) GrayRender::getInstance()->addGray(button);
    const int bigId = hall.bigId;
    widgetkit::onTouchEnded(button, [this, button, bigId] {
      if (!acceptTouch(button)) return;
      SoundManager::getInstance()->playClickMusic();
      onTouchHall(bigId);
    });
  }
  widgetkit::onTouchEnded(widgetkit::find(root_, "city_back_button", kOwner), [this] { onTouchBackBtn(); });
  return true;
}

engine::ui::Widget* UIDungeonHall::getHallButton(int bigId) const {
  for (const Hall& hall : halls_) {
    if (hall.bigId == bigId) return widgetkit::find(root_, hall.button, kOwner);
  }
  return nullptr;
}

bool UIDungeonHall::acceptTouch(engine::ui::Widget*) { return true; }

void UIDungeonHall::onTouchHall(int bigId) {
  engine::ui::Widget* window = nullptr;
  if (isOpenToday(bigId)) {
    window = smallCheckpointSelectUI::create(bigId);
  } else {
    window = bigCheckPointNoEnableUI::create(bigId);
  }
  if (window == nullptr) return;  // the layout is missing: logged by the reader
  UIManager::getInstance()->showUI(UIHelper::addUIToMask(window), kChoiceZOrder);
}

void UIDungeonHall::onTouchBackBtn() {
  if (!acceptTouch(nullptr)) return;
  engine::RefPtr<UIDungeonHall> keep(this);  // popping releases the window
  SoundManager::getInstance()->playReturnMusic();
  UIManager::getInstance()->popUI();
}

void UIDungeonHall::onEnter() {
  engine::ui::Widget::onEnter();
  GameLayer::getInstance()->hideComboBox();
  GameLayer::getInstance()->hideChatWin();
}

void UIDungeonHall::onExit() {
  GameLayer::getInstance()->showComboBox();
  GameLayer::getInstance()->showChatWin();
  engine::ui::Widget::onExit();
}

UICavernsOfTime* UICavernsOfTime::create() {
  return engine::finishCreate(new UICavernsOfTime(), &UICavernsOfTime::initHall, "UICavernsOfTime",
                              "fb_1.json", std::vector<Hall>{{"1_button", 101}, {"2_button", 102}});
}

UIHeroTrial* UIHeroTrial::create() {
  return engine::finishCreate(new UIHeroTrial(), &UIHeroTrial::initHall, "UIHeroTrial", "fb_2.json",
                              std::vector<Hall>{{"1_button", 103}, {"2_button", 104}, {"3_button", 105}});
}

void UIHeroTrial::onEnter() {
  UIDungeonHall::onEnter();
  // the city ends the tour's building step once this window is open: the
  // trial to point at is known on the next frame
  scheduleOnce([this](float) { pointGuideAtOpenTrial(); }, 0, "guide_trial");
}

void UIHeroTrial::pointGuideAtOpenTrial() {
  const UINewBee* guide = UINewBee::getInstance();
  // Does nothing if a button is already pointed at, and runs only between guide steps 181 (done)
  // and 183 (not yet done).
  if (guideButton_ != nullptr || !guide->hasDone(181) || guide->hasDone(183)) return;
  for (const Hall& h : halls_) {
    // Takes the first open trial in table order: with 103 closed and 104 open it points at
    // "2_button". With none open guideButton_ stays null and acceptTouch lets every press through.
    if (!isOpenToday(h.bigId)) continue;
    setGuideButton(getHallButton(h.bigId));
    UINewBee::getInstance()->AddCircle(guideButton_);
    return;
  }
}

// A press on the pointed button reports step 183 and clears guideButton_, so later presses are
// accepted. With "2_button" pointed at, "1_button" is refused until then.
bool UIHeroTrial::acceptTouch(engine::ui::Widget* button) {
  if (guideButton_ == nullptr) return true;
  // the back button (null here) and every other hall wait for the guide
  if (button != guideButton_) return false;
  UINewBee::getInstance()->doNewbeeEighteen(183, button);
  guideButton_ = nullptr;
  return true;
}
