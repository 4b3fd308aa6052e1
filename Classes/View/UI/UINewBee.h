// The new-player guide's controller: the guide stage (saved on the server),
// the one-shot step flags, the widgets that screens register for later
// steps, the highlighting primitives (a mask with a hole over the widget to
// press, a pointing hand, an instruction bubble) and every tour step. The
// screens that take part call a tour function with a step code at their
// events; each step checks its stage (staged tour), its tour's entry
// (level tours) or the configured check point (check-point tours) and runs
// at most once per run unless it is one of the repeatable steps.
//
// Overlays live on the city root layer (GameLayer): at most one mask (tag
// 998) and one bubble (tag 999), both at z-order 999; a hand on a widget is
// that widget's child with tag 999. Process-wide singleton, created on first
// use; main thread only.
//
// Sections of UINewBee.cpp: singleton and stage; registration; primitives;
// the staged tour (stages 1, 2, 5, 7, 8); the level tours; the check-point
// tours; the hero card presentation.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "Logic/LogicHelper.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class Layer;
class Node;
namespace ui {
class Widget;
}
}  // namespace engine
class TouchHero;
class UIMainDelegate;
class UIMask;

class UINewBee : public LogicGuideDelegate {
 public:
  static constexpr int kMaskTag = 998;
  static constexpr int kBubbleTag = 999;
  static constexpr int kHandTag = 999;
  static constexpr int kOverlayZOrder = 999;
  static constexpr int kCardLayerTag = 9999;     // UIShowHeroCard::kLayerTag
  static constexpr int kCardLayerZOrder = 1000;  // UIShowHeroCard::kLayerZOrder
  static constexpr int kStepCount = 1000;        // step codes 0..999
  // Level-tour marker once the city has scrolled for the tour.
  static constexpr int kLevelTourScrolled = -1;

  static UINewBee* getInstance();
  // Drops the guide's state; the next getInstance starts as a new run does.
  static void destroyInstance();

  // --- stage ---
  // The stage completed on the server + 1; 0 when the server sent none.
  int getNewbeeStage() const;
  // Sends "user.guide_complete_stage" with `stage` (no callback: failures go
  // through the request layer) and moves the local stage on at once.
  void SaveNewbeeStage(int stage);
  void OpenNewbee(bool open) { open_ = open; }
  bool isOpen() const { return open_; }
  // True when the step already ran this run; otherwise marks it and returns
  // false. Codes outside 0..999 count as done (logged).
  bool isDoit(int code);
  // Whether the step ran this run, without marking it.
  bool hasDone(int code) const;

  // The city window, set when the main scene builds it. Read back only
  // while it is still GameLayer's city (a replaced scene took it away).
  void setMainDelegate(UIMainDelegate* city) { mainDelegate_ = city; }
  UIMainDelegate* getMainDelegate() const;

  // The level-tour marker: the player level whose tour started last (0 at
  // creation), kLevelTourScrolled once the city has scrolled for it.
  void setNewbeeLv(int level) { levelTour_ = level; }
  int getNewbeeLv() const { return levelTour_; }
  // Player levels that start a tour: 3, 5, 10, 12, 14, 20, 25.
  static bool isNewbeeLevel(int level);

  // --- check points ---
  // The first clear of a check point. Stores it and hands it to the city's
  // NewbeeLevelId; when the clear arrives inside a battle, the city hears of
  // it once it shows again (the battle's result window comes first).
  void setLeveId(int checkPointId) override;
  int getLevelID() const { return levelId_; }
  // The check points of the task tour (1) and the store tour (2); 0 for
  // any other argument.
  int getNewbeeLevelId(int which) override;

  // --- registration (non-owning in the sense of the screens: a widget of a
  // closed window is kept alive but no longer used) ---
  void getBattleRetBtn(engine::ui::Widget* mapReturnButton);
  void getNewbeeEightIcon(engine::ui::Widget* sideMenuPullButton);
  void getNewbeeEightHeroBtn(engine::ui::Widget* sideMenuHeroButton);
  void getNewbeeTaskBtn(engine::ui::Widget* sideMenuTaskButton);
  void getPvpBtn(engine::ui::Widget* first, engine::ui::Widget* second);
  // Only while the stage is at most 9.
  void getHeroMainClostBtn(engine::ui::Widget* heroWindowCloseButton);
  void getHeroReturnBtn(engine::ui::Widget* heroListReturnButton);
  // Formation list portraits; only at stage 5.
  void getNewbeeFiveIcon(engine::ui::Widget* portrait);
  // Battle HUD portraits; only at stage 7.
  void getNewbeeSevenIcon(TouchHero* portrait);
  void clearSevenNewbeeIcon();
  // The battle HUD that steps 70-73 put their bubbles on.
  void setNewbeeSevenLayer(engine::Node* hud);

  // --- primitives (positions in the city root layer's space) ---
  // A mask with a hole of w's size whose anchor point lies at `p`, with the
  // hand at the hole's centre; it replaces any guide mask shown.
  void AddBtnMask(const engine::Vec2& p, engine::ui::Widget* w);
  // The same mask without the hand.
  void AddMask(const engine::Vec2& p, engine::ui::Widget* w);
  // The bubble of `textId` (replacing any bubble shown), with the hand on
  // `w` when one is given.
  void AuthorGuideNotMask(int textId, engine::ui::Widget* w);
  // A hole over w at its own position, then the bubble without a hand.
  void AuthorGuide(int textId, engine::ui::Widget* w);
  void AddCircle(engine::ui::Widget* w);
  // Holes over a widget inside a panel (its parent's position + its own)
  // and inside a scroll view (its great-grandparent's + its own).
  void AddCirCle_NM_Mask(engine::ui::Widget* w, const engine::Vec2& unused = engine::Vec2());
  void AddCirCle_SC_Mask(engine::ui::Widget* w);
  // Removal: the hand on w; then the guide mask; then the bubble too.
  void removeCircle(engine::Node* w);
  void RemoveCircleMask(engine::Node* w);
  void removeAuthorGuide(engine::Node* w);

  // --- tours; `w` is the widget of the step (null where the step uses a
  // registered one) ---
  // Stages 1 and 2: 10, 20-25.
  void doNewbeeOne(int step, engine::ui::Widget* w);
  // Stage 5: 50-55.
  void doNewbeeFive(int step, engine::ui::Widget* w);
  // Stage 7 in battle: 70 (energy full), 71 (core skill starts).
  void doNewbeeSeven(int step, int heroId);
  // Stage 7 in battle: 72, 73 (the next button).
  void doNewbeeSeven(int step, engine::ui::Widget* w);
  // Stage 8: 80-93.
  void doNewbeeEight(int step, engine::ui::Widget* w);
  // Level tours: 20 (110, 111), 12 (120, 121), 5 (140-143), 3 (150, 151),
  // 14 (160, 161), 25 (180, 181, 183), 10 (190-195).
  void doNewbeeEleven(int step, engine::ui::Widget* w);
  void doNewbeeTwelve(int step, engine::ui::Widget* w);
  void doNewbeeFourteen(int step, engine::ui::Widget* w);
  void doNewbeeFifteen(int step, engine::ui::Widget* w);
  void doNewbeeSixteen(int step, engine::ui::Widget* w);
  void doNewbeeEighteen(int step, engine::ui::Widget* w);
  void doNewbeePvp(int step, engine::ui::Widget* w);
  // Check-point tours: the store building (200, 201), the task tour
  // (210-213) and the map's way back to the store (220, 221; 221 also runs
  // the city's NewbeeLevel2).
  void doNewbeeNormailStore(int step, engine::ui::Widget* w);
  void doNewbeeTask(int step, engine::ui::Widget* w);
  void doNewbeeStore(int step, engine::ui::Widget* w);

  // --- presentation ---
  // The hero card of a new hero (layer tag 9999 at z-order 1000 on the city
  // root layer); a tap on the card shows the new-hero window.
  void ShowCard(int heroId);
  void ShowGetNewHero(int heroId, engine::Layer* layer);

  // Guide hero k (0, 1, 2) from row 1 of user_guide; 0 when absent.
  int getNewbeeHeroData(int k) const;

  // --- state, for screens and tests ---
  UIMask* getGuideMask() const;
  engine::Node* getGuideBubble() const;
  int getFiveTapCount() const { return fiveTaps_; }

  UINewBee(const UINewBee&) = delete;
  UINewBee& operator=(const UINewBee&) = delete;

 private:
  UINewBee() = default;
  ~UINewBee() override;

  // Runs a step of a tour: false (logged) when `w` is missing, otherwise
  // consults isDoit unless the step may repeat.
  bool begin(int step, engine::ui::Widget* w, bool repeatable = false);
  bool atStage(int stage) const { return getNewbeeStage() == stage; }
  // A tour of one widget: step `entry` points at it with `bubble`, step
  // entry + 1 takes the guide away again. False for any other step.
  bool pointTour(int step, engine::ui::Widget* w, int entry, int bubble);
  bool atCheckPoint(int which) const;
  // The widget when it is still on a scene, else null.
  static engine::ui::Widget* live(const engine::RefPtr<engine::ui::Widget>& w);
  UIMask* showMask(const engine::Vec2& p, engine::ui::Widget* w, bool withHand);
  void showBubbleOn(engine::Node* parent, int textId, engine::ui::Widget* handTarget);
  void deliverLevelId();

  UIMainDelegate* mainDelegate_ = nullptr;  // the city; see getMainDelegate
  int levelTour_ = 0;
  int levelId_ = -1;
  int pendingLevelId_ = -1;  // a first clear the city has not heard of yet
  bool open_ = false;
  std::bitset<kStepCount> done_;

  std::vector<engine::RefPtr<engine::ui::Widget>> fiveIcons_;
  bool fiveDone_[3] = {false, false, false};
  int fiveTaps_ = 0;
  std::vector<engine::RefPtr<TouchHero>> sevenIcons_;
  engine::RefPtr<engine::Node> sevenLayer_;

  engine::RefPtr<engine::ui::Widget> mapReturnButton_;
  engine::RefPtr<engine::ui::Widget> pullButton_;
  engine::RefPtr<engine::ui::Widget> heroButton_;
  engine::RefPtr<engine::ui::Widget> taskButton_;
  engine::RefPtr<engine::ui::Widget> pvpFirst_;
  engine::RefPtr<engine::ui::Widget> pvpSecond_;
  engine::RefPtr<engine::ui::Widget> heroCloseButton_;
  engine::RefPtr<engine::ui::Widget> heroReturnButton_;
};
