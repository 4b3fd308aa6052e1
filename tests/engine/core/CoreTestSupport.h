// Small helpers shared by the engine core tests: a fixture that gives every
// test a fresh director, and a node that reports its own destruction.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace coretest {

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::getInstance()->reset(); }
  void TearDown() override { engine::Director::getInstance()->reset(); }
  engine::Director* director() { return engine::Director::getInstance(); }
};

// Sets *destroyed when deleted; appends its name to *order when drawn.
class Probe : public engine::Node {
 public:
  static Probe* create(bool* destroyed = nullptr, std::vector<std::string>* order = nullptr) {
    auto* p = new Probe();
    p->destroyed_ = destroyed;
    p->order_ = order;
    return engine::finishCreate(p);
  }
  ~Probe() override {
    if (destroyed_) *destroyed_ = true;
  }
  void draw() override {
    if (order_) order_->push_back(getName());
  }

 private:
  Probe() = default;
  bool* destroyed_ = nullptr;
  std::vector<std::string>* order_ = nullptr;
};

}  // namespace coretest
