// Base of windows that must hear that they are being closed (stores,
// confirmations, equipment info, gold exchange): the mask helpers call
// `onClose()` before the closing animation. Main thread only.
#pragma once

#include "engine/ui/Widget.h"

class BaseUI : public engine::ui::Widget {
 public:
  virtual void onClose() {}
};
