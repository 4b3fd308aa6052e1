// The rankings ("rank.json"): two lists switched by the title buttons, the
// arena's best ("pvp.get_top_players", rows "pvp_rank_hero.json" with a
// button to the player's card) and the richest players
// ("rank.get_diamond_ranking", rows "rank_diamond.json"), each in the order
// the server answers; the first three places wear their medal
// ("common/rank_%d.png"), the others their number. Pushed by the city and
// the arena screen; a list is asked for every time its tab is chosen, and a
// tab button waits for the list on its way. Main thread only.
#pragma once

#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ScrollView;
}

class UIRank : public engine::ui::Widget {
 public:
  enum class Tab { Arena, Diamond };
  static constexpr float kRowGap = 4.0f;
  static constexpr int kMedals = 3;
  static constexpr const char* kArenaTitle = "竞技场排名前十";
  static constexpr const char* kDiamondTitle = "钻石排名前二十";

  static UIRank* create();
  bool init() override;

  // Highlights the tab's button and asks for its list.
  void showTab(Tab tab);

  Tab getTab() const { return tab_; }
  bool isBusy() const { return busy_; }
  // The rows shown, top first.
  const std::vector<engine::ui::Widget*>& getRows() const { return rows_; }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UIRank() = default;
  // Sends the list's request; its reply fills the rows.
  template <typename Request>
  void askList(void (Request::*send)(), void (UIRank::*fill)());
  void fillArena();
  void fillDiamond();
  // A row of `layout` at list position `index`, its place shown.
  engine::ui::Widget* addRow(engine::ui::Widget* model, int index, int place);
  void layoutRows();

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* heroTab_ = nullptr;
  engine::ui::Widget* diamondTab_ = nullptr;
  engine::ui::Widget* titleLabel_ = nullptr;
  engine::ui::ScrollView* list_ = nullptr;
  engine::RefPtr<engine::ui::Widget> arenaRow_;  // row models, loaded once
  engine::RefPtr<engine::ui::Widget> diamondRow_;
  std::vector<engine::ui::Widget*> rows_;
  Tab tab_ = Tab::Arena;
  bool busy_ = false;
  NetCallbackOwner owner_;
};
