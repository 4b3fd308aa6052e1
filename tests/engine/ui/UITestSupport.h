// A running scene for widget and touch tests: fresh director and
// dispatcher per test, and a recorder of widget touch events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/UI.h"
#include "support/TestEnv.h"

namespace uitest {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::EventDispatcher::getInstance()->removeAllEventListeners();
    // Each test reads the files afresh (and hears the log lines a first
    // read gives), whatever ran before it in this process.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override {
    engine::Director::getInstance()->reset();
    engine::EventDispatcher::getInstance()->removeAllEventListeners();
  }
  engine::Scene* scene() { return scene_; }

 private:
  engine::Scene* scene_ = nullptr;
};

inline std::string fixturePath(const std::string& name) {
  return testenv::sourceDir() + "/tests/fixtures/engine/ui/" + name;
}

// "name:BEGAN", "name:ENDED", ... in arrival order.
struct TouchLog {
  std::vector<std::string> events;
  void watch(engine::ui::Widget* w) {
    std::string name = w->getName();
    w->addTouchEventListener([this, name](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      static const char* names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
      events.push_back(name + ":" + names[static_cast<int>(type)]);
    });
  }
  size_t count(const std::string& e) const {
    size_t n = 0;
    for (const auto& x : events) n += x == e;
    return n;
  }
};

}  // namespace uitest
