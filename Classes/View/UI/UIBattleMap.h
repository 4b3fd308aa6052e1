// The campaign map ("tc_zy.json", tag 101): the normal maps (type 0) and the
// hard maps (type 1), each a page view with one page per map reached so far
// and one icon per check point on it (its stars once won, greyed while it
// cannot be played), an arrow over the check point to play next, the page
// buttons and the map's title. Touching a playable icon opens its check
// point window, whose start opens the campaign formation. Opened by the
// city's campaign building, the activity list and the items' where-to-get
// windows; the battle result shows it again and calls refreshLevelInfo.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "View/UI/UIBattleInfo.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

class UIMainDelegate;
namespace engine {
namespace armature {
class Armature;
}
namespace ui {
class Button;
class Layout;
class PageView;
class Text;
}  // namespace ui
}  // namespace engine

class UIBattleMap : public engine::ui::Widget, public UIBattleInfoDelegate {
 public:
  static constexpr int kTag = 101;
  static constexpr int kStarTag = 10;
  static constexpr int kArrowZOrder = 100;
  // The city window shown again when a where-to-get source closes with the map.
  static constexpr int kSourceReturnTag = 103;
  enum MapType { kNormal = 0, kHard = 1 };

  static UIBattleMap* createNormalUI();
  static UIBattleMap* createHardUI();
  // Opens on the map of the check point, its icon under the arrow.
  static UIBattleMap* create(int checkPointId);
  // From an item's where-to-get window: the map of the check point, with
  // the side menu hidden and `source` closed when the map returns; the
  // toast "关卡尚未开启" when the check point is not passed yet. The map, or
  // null.
  static UIBattleMap* showFromSource(int checkPointId, engine::Node* source);

  // UIManager::pushUI(this).
  void showSelf();
  // The side menu stays hidden while the map is shown.
  void hideComboBox() { showComboBox_ = false; }
  // The city's handle for the guide's steps on return (non-owning).
  void setMainDelegate(UIMainDelegate* city) { city_ = city; }
  void setReturnCallback(std::function<void()> callback) { returnCallback_ = std::move(callback); }
  void setSourceWindow(engine::Node* source) { source_ = source; }

  // After a battle of the check point: its stars, the page of the next
  // check point (added once reached), and the arrow.
  void refreshLevelInfo(int checkPointId);
  // Pushes the check point's window with this map as its delegate. False
  // when the window cannot be built.
  bool showCheckPoint(int checkPointId);
  // Pushes the campaign formation of the check point.
  void goBattleFormationUI(int checkPointId) override;

  // --- set-up ---
  bool initWithLevelID(int checkPointId);
  bool initWithMapType(int type);
  bool readFromJson();
  void initPageView();
  // The page of a map: its background and one icon per check point.
  engine::ui::Layout* createPage(int type, int mapId);

  // --- rules ---
  static std::string getStarIcon(int stars);
  // Passed, or its required check point passed, or the first of its type.
  static bool isLevelAvaliable(int checkPointId);
  static int getLimitLv(int checkPointId);
  // The map of the next check point to play (of the latest passed one when
  // the next is not playable yet); 1 before any pass.
  static int getCommonCurMapID();
  static int getHardCurMapID();
  // The first check point of the type before any pass, else the one after
  // the latest passed; -1 after the last.
  static int getCommonNextLevelID();
  static int getHardNextLevelID();

  // --- display ---
  void refreshArrowPos();
  // Adds the page of the check point after `checkPointId` once it is reached.
  void refreshPageViewByLevelID(int type, int checkPointId);
  void showPageView();
  void showMapBtn();
  void showTitleName(int type, int mapId);
  void showDirectionBtnOfCommonMap();
  void showDirectionBtnOfHardMap();
  int getCurPageIndex() const;
  int getPageCount(int type) const;
  void scrollToPage(int index);

  // --- touches ---
  void onTouchLevelIcon(int checkPointId);
  void onTouchNormalBtn();
  void onTouchHardBtn();
  void onTouchUpBtn();
  void onTouchDownBtn();
  void onTouchBackBtn();

  void onEnter() override;
  void onExit() override;

  int getMapType() const { return mapType_; }
  engine::ui::PageView* getPageView(int type) const { return type == kHard ? hardPages_ : normalPages_; }
  // The icon of a check point on its page, or null.
  engine::ui::Widget* getLevelIcon(int checkPointId) const;
  engine::Node* getArrow() const { return arrow_.get(); }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UIBattleMap() = default;
  bool finishInit();
  void switchType(int type);
  void showDirectionButtons(int curMapId);
  // Greys the icons of the page that cannot be played yet, un-greys the rest.
  void refreshLocks(engine::ui::Layout* page, int type, int mapId);

  int mapType_ = kNormal;
  int focusLevelId_ = -1;
  int focusType_ = -1;
  int focusMapId_ = -1;
  bool showComboBox_ = true;
  UIMainDelegate* city_ = nullptr;
  std::function<void()> returnCallback_;
  engine::RefPtr<engine::Node> source_;
  engine::RefPtr<engine::Node> arrow_;
  // Parts of the layout (owned by it).
  engine::ui::Widget* root_ = nullptr;
  engine::ui::PageView* normalPages_ = nullptr;
  engine::ui::PageView* hardPages_ = nullptr;  // made in code beside the normal one
  engine::ui::Button* normalBtn_ = nullptr;
  engine::ui::Button* hardBtn_ = nullptr;
  engine::ui::Widget* upBtn_ = nullptr;
  engine::ui::Widget* downBtn_ = nullptr;
  engine::ui::Text* title_ = nullptr;
  engine::ui::Widget* backBtn_ = nullptr;
};
