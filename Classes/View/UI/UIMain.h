// The main city, bottom window of the main scene's stack: a horizontally
// scrolling city of three parallax layers ("city_1.json" … "city_3.json")
// whose animated buildings open the game's screens, and around it the head
// info, the top bar, the side menu and the chat window (children of
// GameLayer, living as long as the city). Implements UIMainDelegate, the
// link through which GameLayer shows, hides and refreshes these parts, and
// takes the new-player guide's city steps. Created by MainScene; main
// thread only.
//
// Sections: creation and entering, buildings, parts and the delegate, chat,
// guide, first nickname.
#pragma once

#include <string>
#include <vector>

#include "App/GameLayerDelegates.h"
#include "Net/NetSocket/NetHandler.h"
#include "View/UI/CityScreens.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace armature {
class Armature;
}
namespace ui {
class ScrollView;
}
}  // namespace engine

class ParallaxWidget;
class UIComboBox;
class UITop;
class UIUserInfo;

class UIMain : public engine::ui::Widget, public UIMainDelegate {
 public:
  static UIMain* create();
  bool init() override;
  ~UIMain() override;
  // Shows the side menu and scrolls to 55 % of the city (or where the guide
  // needs it).
  void onEnter() override;

  // --- UIMainDelegate
  void setHeadInfoVisible(bool visible) override;
  void setTopInfoVisible(bool visible) override;
  void setComboBoxVisible(bool visible) override;
  void setComboBoxStretch(bool stretchOut) override;
  void refreshUserGold() override;
  void refreshUserCoin() override;
  void refreshUserEnergy() override;
  void refreshUserHeadInfo() override;
  void setChatWinVisible(bool visible) override;
  void InitNewbeeLv(int level) override;
  void InitNewbeeThree() override;
  void NewbeeLevel2() override;
  void NewbeeLevelId(int levelId) override;
  // The VIP store building is shown exactly while function 6 is open.
  void showVipShop() override;

  // The guide's current stage: the stage saved on the server + 1.
  int getNewbeeNumber() const;

  // --- buildings
  // The building's panel by its widget name ("pvp_panel_6"), or null.
  engine::ui::Widget* getBuilding(const std::string& name) const;
  engine::armature::Armature* getBuildingAnimation(const std::string& name) const;
  // A building the guide marked: its next tap also ends the guide's hole.
  void setBuildingGuideMark(const std::string& name, bool marked);
  // While locked the city does not scroll under the player's finger.
  void setScrollLocked(bool locked);
  bool isScrollLocked() const { return scrollLocked_; }

  // --- parts
  UITop* getTop() const { return top_.get(); }
  UIUserInfo* getUserInfo() const { return userInfo_.get(); }
  UIComboBox* getComboBox() const { return comboBox_.get(); }
  engine::ui::ScrollView* getScrollView() const { return scrollView_; }
  engine::Node* getChatWindow() const { return chat_.get(); }

  // The chat window's pull handle: slides it in (0.3 s, then it is told it
  // is shown) or out (told at once).
  void onTouchShowChatWin(engine::Ref* sender, TouchEventType type);
  static constexpr float kChatHiddenX = -708;

  // --- first nickname: a random one is sent until one is free; only the
  // malformed-name and name-taken refusals try again.
  void doFirstModifyNick();
  static constexpr int kFirstNickAttempts = 5;

  // --- exit keys: back, escape, backspace and return start the channel
  // SDK's exit (VeltoExitCallBack) while the city is shown, unless blocked.
  void setExitBlocked(bool blocked) { exitBlocked_ = blocked; }
  bool isExitBlocked() const { return exitBlocked_; }

 private:
  // What a building needs besides opening its window.
  enum class Target { Other, BattleMap, CityStore, PVP, LuckDraw, Pve };
  enum class Placement { Pushed, OnMask };
  struct Building {
    const char* widget;
    const char* animation;
    int function;  // function_limit_level id; 0 for none
    Target target;
    const char* what;                            // for the log
    CityScreens::Factory CityScreens::*factory;  // null for the city store
    Placement placement;
    int z;
    engine::ui::Widget* panel = nullptr;
    engine::armature::Armature* armature = nullptr;
    bool opening = false;      // "jh" playing or the draws' time request out
    bool guideMarked = false;  // the guide's hole is on it
  };

  bool buildCity();
  void initBuilding(Building& building, engine::Node* layer);
  Building* findBuilding(const std::string& name);
  const Building* findBuilding(const std::string& name) const;
  void onTouchBuilding(Building& building, TouchEventType type);
  void onBuildingAnimated(Building& building);
  void openTarget(Building& building);
  void backToIdle(Building& building);
  void addParts();
  void runGuideAtStart();
  void releaseGuide(Building& building);
  void sendFirstNick();
  void jumpToRightEnd();
  void jumpToLeftEnd();

  std::vector<Building> buildings_;
  engine::ui::ScrollView* scrollView_ = nullptr;
  ParallaxWidget* parallax_ = nullptr;
  engine::RefPtr<UITop> top_;
  engine::RefPtr<UIUserInfo> userInfo_;
  engine::RefPtr<UIComboBox> comboBox_;
  engine::RefPtr<engine::Node> chat_;
  bool chatOut_ = false;
  bool scrollLocked_ = false;
  bool exitBlocked_ = false;
  bool storeTour_ = false;  // the guide's store tour waits for the store building
  std::vector<std::string> triedNicks_;
  NetCallbackOwner owner_;
};
