// The shortage prompt ("diamond_no.json"): kind 0, gold short (prompt 32),
// whose yes button opens the gold exchange; kind 1, diamonds short (prompt
// 1), whose buttons both close it. No plays the cancel sound. Opened by the
// stores, the draws and the exchanges when a price is not covered, at
// z-order 999 over everything (`show`). Main thread only.
#pragma once

#include "View/Widget/Dialog.h"

class UIPayPrompt : public Dialog, private DialogCallback {
 public:
  enum Kind { kGoldShort = 0, kDiamondShort = 1 };

  static UIPayPrompt* create(int kind);
  // Creates the prompt and shows it on GameLayer; null (logged) when its
  // layout is missing.
  static UIPayPrompt* show(int kind);

  int getKind() const { return kind_; }

 private:
  UIPayPrompt() = default;
  void onNegativeClick(int) override {}
  void onPositiveClick(int kind) override;

  int kind_ = kDiamondShort;
};
