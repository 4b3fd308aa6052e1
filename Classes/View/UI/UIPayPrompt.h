// The shortage prompt ("diamond_no.json") of every screen that finds the
// player's gold or diamonds short: kind 0 (gold) asks whether to exchange
// diamonds for gold and its yes leads to the gold exchange; kind 1
// (diamonds) tells that diamonds are short and either button closes it. On
// an invisible blocking mask over everything (z-order 999). Main thread
// only.
#pragma once

#include "View/UI/UIScreen.h"

class UIPayPrompt : public UIScreen {
 public:
  enum Kind { GOLD = 0, DIAMOND = 1 };
  static constexpr int kZOrder = 999;

  static UIPayPrompt* create(int kind);
  // Creates the prompt and shows it on the city root layer.
  static UIPayPrompt* show(int kind);
  int getKind() const { return kind_; }

 private:
  UIPayPrompt() = default;
  bool initWith(int kind);
  void onYes();

  int kind_ = GOLD;
};
