// The draw result window ("luck_draw_tc.json"): the cards of the last draw
// (one, or ten from TenDrawPool), each coming from the screen's top centre
// to its place in turn (0.2 s: scaling from 0.1 to 1 while turning 720
// degrees), a card of good quality glowing ("dh_cjq"); a card of ten or more
// fragments of one hero is followed by that hero's new-hero window. Its
// buttons draw the same kind again (one more, or ten more for the gold and
// diamond draws, at the hall's prices; never free) and close it; the gold or
// diamonds shown follow every draw. The guide's draws ("newbee1",
// "newbee2") show their guide hero and only close, with the guide's bubble.
// Opened by the draw hall at z-order 999; while open it is GameLayer's draw
// result link. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "App/GameLayerDelegates.h"
#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/BaseUI.h"

class UILuckDrawTc : public BaseUI, public UILuckDrawTcDelegate {
 public:
  static constexpr float kCardSeconds = 0.2f;
  // A card of at least this quality glows.
  static constexpr int kGlowQuality = 2;
  // Fragments of one hero in one card from which its new-hero window follows.
  static constexpr int kNewHeroFragments = 10;

  struct Card {
    int kind = 0;  // luck_draw's item_type: 0 equipment, 4 hero fragments, else an item
    int itemId = 0;
    int count = 0;
    int heroId = 0;  // the hero shown (a guide draw, or the hero of ten fragments)
  };

  static UILuckDrawTc* create(int size, const std::string& drawType);
  // The guide's draws: the guide hero of the draw type, with the guide's
  // bubble (5 after "newbee1", 3 after "newbee2").
  static UILuckDrawTc* createNewbee(int size, const std::string& drawType);

  // Shows the cards of the last draw again (size 1 or 10).
  void doShowDrawUI(int size);
  void doShowOneData();
  void doShowTenData();
  // Called once the window has closed.
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

  // UILuckDrawTcDelegate: a card has arrived at its place; the money shown.
  void doAmiateEnd(engine::Node* card, int index) override;
  void refreshUserCoin() override;
  void refreshUserGold() override;

  const std::string& getDrawType() const { return drawType_; }
  const std::vector<Card>& getCards() const { return cards_; }
  // True while cards are still coming (the buttons wait).
  bool isDealing() const { return dealing_; }
  bool isBusy() const { return busy_; }

  void onEnter() override;
  void onExit() override;
  void onClose() override;

 private:
  UILuckDrawTc() = default;
  bool initWindow(int size, const std::string& drawType, bool guide);
  void deal(size_t index);
  engine::ui::Widget* makeCard(const Card& card, size_t index);
  engine::Vec2 placeOf(size_t index, size_t count) const;
  void onAgain(int size);
  void setButtonsEnabled(bool enabled);
  void refreshMoney();
  void close();

  std::string drawType_;
  int size_ = 1;
  bool guide_ = false;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* cardPanel_ = nullptr;
  engine::ui::Widget* oneButton_ = nullptr;
  engine::ui::Widget* tenButton_ = nullptr;
  engine::ui::Widget* okButton_ = nullptr;
  std::vector<Card> cards_;
  std::vector<engine::ui::Widget*> cardNodes_;  // children of cardPanel_
  bool dealing_ = false;
  bool busy_ = false;
  std::function<void()> onClosed_;
  NetCallbackOwner owner_;
};
