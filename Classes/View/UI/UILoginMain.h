// The login screen shown by the login scene.
// FIXME: placeholder until the login screen (server choice, sign-in, update,
// game login) is built; it shows nothing yet.
#pragma once

#include "engine/core/Node.h"

class UILoginMain : public engine::Node {
 public:
  static UILoginMain* create();
};
