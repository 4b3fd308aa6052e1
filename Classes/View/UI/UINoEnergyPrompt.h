// The prompt that today's energy purchases are used up ("diamond_no.json"
// with system prompt 80); both buttons close it. Opened from the top bar's energy
// button on an animated mask at z-order 999. Main thread only.
#pragma once

#include "engine/ui/Widget.h"

class UINoEnergyPrompt : public engine::ui::Widget {
 public:
  static UINoEnergyPrompt* create();
  bool init() override;

 private:
  void close();
};
