// Sections: creation and parse; the windows; the success sequence; counting
// labels; heroes and rewards; buttons. PVPFightResult is in PVPFightResult.cpp.
#include "Fight/FightResult.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "App/Log.h"
#include "Data/DB/HeroExpDB.h"
#include "Data/DB/RewardDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightArmature.h"
#include "Fight/FightShell.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIAuthorGuide.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIMask.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Action.h"
#include "engine/core/ActionEase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

// Reward item types.
enum RewardType {
  kRewardGold = 0,
  kRewardUserExp = 1,
  kRewardHeroExp = 2,
  // Types from 3 to 8 are all handled alike, as items counted by item id. A type outside 0 to 8 is
  // dropped without a log line.
  kRewardItemFirst = 3,
  kRewardItemLast = 8
};

constexpr const char* kSuccessLayout = "check_point_reward.json";
constexpr const char* kFailedLayout = "check_point_lost.json";
// The layout's hero widgets are looked up by numbers 1 to 5. Further heroes stay in heroIds but
// are not displayed.
constexpr int kHeroSlots = 5;
constexpr int kUserExpStep = 10;
// Each counter has its own schedule key, so one can stop while the others still count.
constexpr const char* kGoldKey = "fight_result_gold";
constexpr const char* kExpKey = "fight_result_exp";
constexpr const char* kHeroExpKey = "fight_result_hero_exp";

using engine::ui::Helper;
using engine::ui::Widget;

void setText(Widget* widget, const std::string& text) {
  // The cast gives null for a missing widget as well as for one of another class, so results of
  // find can be passed in unchecked.
  if (auto* label = dynamic_cast<engine::ui::Text*>(widget)) label->setString(text);
}

// The format must take exactly one int. Text beyond 31 characters is cut off.
std::string format(const char* fmt, int value) {
  char text[32];
  std::snprintf(text, sizeof text, fmt, value);
  return text;
}

// One tick of a label counting up to `total` by `step`: the shown value,
// "+total" once reached. True while counting goes on.
bool countUp(Widget* label, int* shown, int total, int step) {
  *shown = std::min(*shown + std::max(step, 1), total);
  // A total of 0 ends on the first tick with "+0", because the sum is capped at the total before
  // this test. The minimum step of 1 makes small totals finish too: 7 with step 0 takes seven
  // ticks.
  if (*shown >= total) {
    setText(label, format("+%d", total));
    return false;
  }
  setText(label, format("%d", *shown));
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and parse
// ---------------------------------------------------------------------------

FightResult* FightResult::create(const rapidjson::Value& reply) {
  // The reply is captured by reference and must live until init has run. Parsing copies out the
  // numbers it needs, so the window does not use the reply afterwards.
  return engine::finishCreate(new FightResult(), [&reply](FightResult* r) { return r->init(reply); });
}

bool FightResult::init(const rapidjson::Value& reply) {
  if (!engine::Layer::init()) return false;
  // Parsing comes first because building the success window already reads the stars, and its later
  // steps read the rewards and heroes. A layout that cannot be loaded makes init fail.
  parseFightResult(reply);
  return isSuccess() ? goFightSuccessUI() : goFightFailedUI();
}

void FightResult::parseFightResult(const rapidjson::Value& reply) {
  checkPointId = -1;
  // RapidJSON requires an object for HasMember and an existing member for the index operator, so
  // the order of these tests matters. A missing or non-integer id leaves checkPointId at -1, and
  // no rewards or heroes are read.
  if (reply.IsObject() && reply.HasMember("check_point_id") && reply["check_point_id"].IsInt()) {
    checkPointId = reply["check_point_id"].GetInt();
  }
  if (checkPointId == -1) {
    Log::autoLog("FightResult: no check point in the reply, failure window");
    return;
  }
  parseSuccessJson(reply);
}

void FightResult::parseSuccessJson(const rapidjson::Value& reply) {
  // The stars come from LevelPool and not from the reply, so the window shows what the pool holds
  // at this moment. An unknown level counts as 0 stars.
  const LevelPoolModel* level = LevelPool::getInstance()->getLevel(checkPointId);
  stars = level ? level->star : 0;
  if (reply.HasMember("rewards") && reply["rewards"].IsArray()) {
    // Rewards arrive as groups of reward ids, such as [[1, 2], [3]]. A malformed group or id is
    // skipped by itself and the rest still count.
    for (const rapidjson::Value& group : reply["rewards"].GetArray()) {
      if (!group.IsArray()) continue;
      for (const rapidjson::Value& id : group.GetArray()) {
        if (!id.IsInt()) continue;
        RewardDB row;
        row.initWithID(id.GetInt());
        if (row.isEmpty()) {
          Log::autoLog("FightResult: unknown reward %d", id.GetInt());
          continue;
        }
        int type = row.getItemType();
        int count = row.getCount();
        if (type == kRewardGold) {
          // Gold and both kinds of experience add up over all groups: rewards of 100 and 50 gold
          // show as 150.
          gold += count;
        } else if (type == kRewardUserExp) {
          userExp += count;
        } else if (type == kRewardHeroExp) {
          heroExp += count;
        } else if (type >= kRewardItemFirst && type <= kRewardItemLast) {
          items[row.getItemID()] = count;  // a later reward of the same item replaces the count
        }
      }
    }
  }
  if (reply.HasMember("heros") && reply["heros"].IsObject()) {
    // Hero ids are the member names of this object; the values are not read. The order of the
    // members becomes the order of the portraits.
    for (const auto& member : reply["heros"].GetObject()) {
      const char* name = member.name.GetString();
      char* end = nullptr;
      long id = std::strtol(name, &end, 10);
      // The whole name must be a number: "12" gives 12, while an empty name or "12a" is skipped.
      if (end == name || *end != '\0') continue;
      heroIds.push_back(static_cast<int>(id));
    }
  }
}

// ---------------------------------------------------------------------------
// The windows
// ---------------------------------------------------------------------------

bool FightResult::loadLayout(const char* file) {
  root_ = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
  if (!root_) {
    Log::autoLog("FightResult: cannot load %s", file);
    return false;
  }
  addChild(root_);
  return true;
}

Widget* FightResult::find(const std::string& name) const {
  // Null means either that no layout is loaded or that the widget is not in it. Callers test for
  // this, so a layout lacking a widget loses that detail and not the whole window.
  return root_ ? Helper::seekWidgetByName(root_, name) : nullptr;
}

void FightResult::onButton(const char* name, void (FightResult::*fn)()) {
  Widget* button = find(name);
  if (!button) return;
  // Only ENDED acts, so the other phases of a touch do not run the handler again. The listener
  // holds a plain this and relies on the button not outliving the window.
  button->addTouchEventListener([this, fn](engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) (this->*fn)();
  });
}

bool FightResult::goFightFailedUI() {
  if (!loadLayout(kFailedLayout)) return false;
  // This button leads to the exit handler, which returns to the map without touching the guide
  // steps of the success window.
  onButton("next_button", &FightResult::onTouchExitBtn);
  SoundManager::getInstance()->playLoseMusic();
  return true;
}

bool FightResult::goFightSuccessUI() {
  if (!loadLayout(kSuccessLayout)) return false;
  onButton("again_button", &FightResult::onTouchAgainBtn);
  onButton("next_button", &FightResult::onTouchNextBtn);
  doNewbeeSeven(74, find("next_button"));
  initSuccessUI();
  SoundManager::getInstance()->playWinMusic();
  return true;
}

// ---------------------------------------------------------------------------
// The success sequence
// ---------------------------------------------------------------------------

void FightResult::initSuccessUI() {
  // Everything is hidden before the sequence starts. The stars return at once, the numbers and
  // buttons after 0.5 s, the heroes after 1.5 s and the items after 2.5 s. showStarIcon must stay
  // after this loop, which would otherwise hide its panel again.
  for (const char* name :
       {"button_panel", "star_panel", "number_show_panel", "exp_panel", "Panel_hero", "Panel_item"}) {
    if (Widget* panel = find(name)) panel->setVisible(false);
  }
  runSuccessAction();
  showStarIcon();
  auto show = [this](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (Widget* panel = find(name)) panel->setVisible(true);
    }
  };
  // The callbacks run after this method has returned, so they take show by copy; a reference to
  // the local lambda would dangle.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this, show] {
                                       show({"number_show_panel"});
                                       showUserInfo();
                                       show({"button_panel"});
                                     }),
                                     engine::DelayTime::create(1.0f), engine::CallFunc::create([this, show] {
                                       show({"exp_panel", "Panel_hero"});
                                       showHerosIconAndExp();
                                     }),
                                     engine::DelayTime::create(1.0f), engine::CallFunc::create([this, show] {
                                       if (!showsItems()) return;
                                       show({"Panel_item"});
                                       showRewardIcon();
                                     })));
}

void FightResult::runSuccessAction() {
  Widget* panel = find("Panel_show");
  if (!panel) return;
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  // The animation data is loaded only when the shared manager does not have it yet, so later
  // windows reuse it.
  if (!cache->hasArmatureData("dh_sldh") &&
      !cache->addArmatureFileInfo("armature/dh_sldh/dh_sldh.ExportJson")) {
    return;  // the victory animation is missing: the window works without it
  }
  if (FightArmatureNode* armature = FightArmatureNode::create("dh_sldh")) {
    engine::Size size = panel->getContentSize();
    armature->setPosition(size.width * 0.5f, size.height * 0.5f);
    panel->addChild(armature);
    armature->play("dh_sldh");
  }
}

void FightResult::showStars(int count) {
  if (Widget* panel = find("star_panel")) panel->setVisible(true);
  // one star lights the middle image, two the first two, three all
  const bool lit[4][3] = {
      {false, false, false}, {false, true, false}, {true, true, false}, {true, true, true}};
  // The clamp keeps the row index inside the table: 5 stars are shown as 3, and -1 as none.
  const int n = std::clamp(count, 0, 3);
  for (int k = 1; k <= 3; ++k) {
    Widget* star = find("star_" + std::to_string(k) + "_image");
    if (!star) continue;
    // Unlit stars are hidden explicitly. With two stars, images 1 and 2 appear and grow while
    // image 3 is hidden.
    star->setVisible(lit[n][k - 1]);
    if (lit[n][k - 1]) runStarAction(star);
  }
}

void FightResult::showStarIcon() { showStars(stars); }

void FightResult::runStarAction(engine::Node* star) {
  // Starting from scale 0 avoids a full-size star before the action's first step. The elastic ease
  // swings past full size and then settles at 1.
  star->setScale(0);
  star->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.4f, 1.0f), 0.7f));
}

// ---------------------------------------------------------------------------
// Counting labels
// ---------------------------------------------------------------------------

void FightResult::showUserInfo() {
  setText(find("user_level_label"), format("LV:%d", UserPool::getInstance()->getUserLv()));
  setText(find("user_experience_label"), "0");
  setText(find("gold_number_label"), "0");
  // The counters restart together with the labels and before scheduling, so the first tick counts
  // from 0.
  shownGold = 0;
  shownUserExp = 0;
  schedule([this](float dt) { runGoldLabelAction(dt); }, kCountInterval, kGoldKey);
  schedule([this](float dt) { runExpLabelAction(dt); }, kCountInterval, kExpKey);
}

void FightResult::runGoldLabelAction(float) {
  // A tenth per tick keeps the duration similar for large and small sums: 250 gold takes ten ticks
  // of 25, and 95 takes ten ticks of 9 and one more for the last 5.
  if (!countUp(find("gold_number_label"), &shownGold, gold, gold / 10)) unschedule(kGoldKey);
}

void FightResult::runExpLabelAction(float) {
  // The step is fixed here, so more experience takes longer: 45 shows 10, 20, 30, 40 and then
  // "+45".
  if (!countUp(find("user_experience_label"), &shownUserExp, userExp, kUserExpStep)) unschedule(kExpKey);
}

// ---------------------------------------------------------------------------
// Heroes and rewards
// ---------------------------------------------------------------------------

void FightResult::showHerosIconAndExp() {
  showHerosIcon();
  shownHeroExp = 0;
  // Portrait i appears after i staggers. With five heroes the last one comes at 4 and the bars
  // start at 6, once every portrait is visible.
  const float wait = (static_cast<float>(heroIds.size()) + 1) * kPanelStagger;
  runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([this] {
                                       showHerosExpBar();
                                       schedule([this](float dt) { runHeroExpLabelAction(dt); },
                                                kCountInterval, kHeroExpKey);
                                     })));
}

void FightResult::showHerosIcon() {
  // All five slots are hidden first, so those without a hero stay hidden and the others can appear
  // one by one.
  for (int k = 1; k <= kHeroSlots; ++k) {
    if (Widget* w = find("touxiang_" + std::to_string(k) + "_panel")) w->setVisible(false);
    if (Widget* w = find(std::to_string(k) + "_exp_panel")) w->setVisible(false);
  }
  for (size_t i = 0; i < heroIds.size() && i < static_cast<size_t>(kHeroSlots); ++i) {
    Widget* head = find("touxiang_" + std::to_string(i + 1) + "_panel");
    Widget* exp = find(std::to_string(i + 1) + "_exp_panel");
    if (head) {
      TouchHero* portrait = TouchHero::create(heroIds[i]);
      engine::Size size = head->getContentSize();
      portrait->setIconSize(size);
      portrait->setPosition(0, 0);  // anchored at its lower-left corner
      head->addChild(portrait);
    }
    for (Widget* w : {head, exp}) {
      if (!w) continue;
      // The action runs on the widget it reveals, so the captured pointer belongs to the node
      // running the callback. The first hero has a delay of 0.
      w->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) * kPanelStagger),
                                            engine::CallFunc::create([w] { w->setVisible(true); })));
    }
  }
}

void FightResult::showHerosExpBar() {
  for (size_t i = 0; i < heroIds.size() && i < static_cast<size_t>(kHeroSlots); ++i) {
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find(std::to_string(i + 1) + "_ProgressBar"));
    const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroIds[i]);
    if (!bar || !hero) continue;
    // The bar shows the hero's experience as HeroPool holds it now, measured against the amount
    // for the current level.
    const int need = HeroExpDB(hero->level).getExp();
    // Without this test a missing table row would lead to a division by zero. Such a hero's bar
    // keeps the layout's percentage.
    if (need <= 0) {
      Log::autoLog("FightResult: no hero_experience row for level %d", hero->level);
      continue;
    }
    // With 120 needed, 30 experience gives 25 percent, while 150 would give 125 and is capped at
    // 100.
    bar->setPercent(std::min(100.0f, static_cast<float>(hero->exp) / static_cast<float>(need) * 100.0f));
  }
}

void FightResult::runHeroExpLabelAction(float) {
  // One counter serves all heroes, since each label shows the same amount. With 35 the step is 3,
  // so eleven ticks reach 33 and the twelfth shows 35. With 0 the first tick writes "EXP +0" and
  // stops.
  shownHeroExp = std::min(shownHeroExp + std::max(heroExp / 10, 1), heroExp);
  for (size_t i = 0; i < heroIds.size() && i < static_cast<size_t>(kHeroSlots); ++i) {
    setText(find(std::to_string(i + 1) + "_exp_number_label"), format("EXP +%d", shownHeroExp));
  }
  // The test follows the label loop, so the final amount is written before counting ends.
  if (shownHeroExp >= heroExp) unschedule(kHeroExpKey);
}

void FightResult::showRewardIcon() {
  Widget* panel = find("Panel_item");
  if (!panel) return;
  int j = 0;
  for (const auto& [itemId, count] : items) {
    // Panel names count from 1. The number advances even when a panel is missing, so each item
    // keeps its own place and delay.
    ++j;
    Widget* slot = find("item_" + std::to_string(j) + "_panel");
    if (!slot) {
      Log::autoLog("FightResult: no panel for reward %d (item %d)", j, itemId);
      continue;
    }
    slot->setVisible(false);
    // FIXME: the item's information frame while the icon is held
    // (InfoFrame::createItemOrEquip, tag 10).
    engine::Size size = slot->getContentSize();
    // An item without an icon still gets its panel and its count.
    if (TouchIcon* icon = TouchIcon::create(itemId)) {
      icon->setIconSize(size);
      icon->setPosition(0, 0);  // anchored at its lower-left corner
      slot->addChild(icon);
    }
    auto* text = engine::ui::Text::create(std::to_string(count), "fonts/FZY4JW--GB1-0.ttf", 20);
    text->setName("count_label");
    // Anchoring at the lower-right corner makes longer counts grow to the left, keeping the right
    // edge 8 units inside the panel.
    text->setAnchorPoint(engine::Vec2(1, 0));
    text->setPosition(size.width - 8, 0);
    slot->addChild(text);
    // The count starts at 1, so the first item waits one stagger, whereas the first hero portrait
    // waits none.
    slot->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(j) * kPanelStagger),
                                             engine::CallFunc::create([slot] { slot->setVisible(true); })));
  }
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

void FightResult::onTouchAgainBtn() {
  SoundManager::getInstance()->playClickMusic();
  goBattleInfoUI();
}

void FightResult::onTouchNextBtn() {
  SoundManager::getInstance()->playClickMusic();
  // Step 75 has to come before the window is left, because it looks for the mask among this
  // window's children.
  doNewbeeSeven(75, find("next_button"));
  goBattleMapUI();
}

void FightResult::onTouchExitBtn() {
  SoundManager::getInstance()->playClickMusic();
  goBattleMapUI();
}

// ---------------------------------------------------------------------------
// Guide steps of the first campaign victory (stage 7)
// ---------------------------------------------------------------------------

void FightResult::doNewbeeSeven(int step, Widget* button) {
  UINewBee* guide = UINewBee::getInstance();
  // Outside this guide stage, or without the button in the layout, both steps do nothing and the
  // window works as usual.
  if (guide->getNewbeeStage() != kGuideStage || button == nullptr) return;
  if (step == 74) {
    UIAuthorGuide::createBybtn(button);
    // The hole is the button's own rectangle in this window's space.
    const engine::Size size = button->getContentSize();
    // The mask becomes a child of this layer while the button sits deeper in the layout, so its
    // lower-left corner goes through world space into the layer's own.
    const engine::Vec2 corner = convertToNodeSpace(button->convertToWorldSpace(engine::Vec2(0, 0)));
    UIMask* mask = UIMask::create();
    mask->setShowRectArea(engine::Rect(corner.x, corner.y, size.width, size.height));
    while (getChildByTag(UINewBee::kMaskTag) != nullptr) removeChildByTag(UINewBee::kMaskTag);
    // Earlier masks with this tag are gone by now, so the window holds just one, and step 75 can
    // find it by the tag.
    addChild(mask, UINewBee::kOverlayZOrder, UINewBee::kMaskTag);
  } else if (step == 75) {
    if (getChildByTag(UINewBee::kMaskTag) == nullptr) return;  // step 74 did not run here
    while (getChildByTag(UINewBee::kMaskTag) != nullptr) removeChildByTag(UINewBee::kMaskTag);
    guide->removeCircle(button);
    // The stage is saved after the mask and circle are removed and before the next stage's step 80
    // begins. That step gets no button from this window.
    guide->SaveNewbeeStage(kGuideStage);
    guide->doNewbeeEight(80, nullptr);
  }
}

void FightResult::goBattleInfoUI() { FightShell::returnToCheckPoint(); }

// The map receives the check point from the reply, or -1 when the reply had none.
void FightResult::goBattleMapUI() { FightShell::returnToMap(checkPointId); }
