// The expedition window's rules that need no window: the current stage from
// the stages fought, and a path position's stage. The window itself is
// played against the reference server (tests/server/PveEndToEndTest.cpp).
#include "View/UI/UIPve.h"

#include <gtest/gtest.h>

#include <vector>

#include "Data/Pool/PvePool.h"

namespace {

// The pool's fought stages: one entry per list, its heroes' hit points.
void fought(const std::vector<std::vector<int>>& stages) {
  PvePool* pool = PvePool::getInstance();
  pool->clearPassedPveUsers();
  for (size_t k = 0; k < stages.size(); ++k) {
    PVPUserModel* rival = pool->insertPassedPveUser(1, 10, -1, "rival", "rival");
    int id = 1;
    for (int hp : stages[k]) {
      rival->insertHero(id, 10, 0, 1, 1);
      rival->setHeroHpAndEnergy(id, hp, 0);
      ++id;
    }
  }
}

TEST(UIPve, TheCurrentStageFollowsTheLastStageFought) {
  struct Case {
    std::vector<std::vector<int>> stages;
    int current;
  };
  const std::vector<int> beaten = {0, 0, 0};
  const Case cases[] = {
      {{}, 1},                                          // nothing fought
      {{beaten}, 2},                                    // every hero of the last at 0
      {{beaten, {0, 0, -1}}, 2},                        // one not fought yet
      {{beaten, {0, 120, 0}}, 2},                       // one standing
      {{beaten, {}}, 3},                                // no heroes: beaten
      {std::vector<std::vector<int>>(15, beaten), 16},  // all fifteen: past the end
  };
  for (const Case& c : cases) {
    fought(c.stages);
    EXPECT_EQ(UIPve::getPveDataSize(), static_cast<int>(c.stages.size()));
    EXPECT_EQ(UIPve::getPveNumber(), c.current) << c.stages.size() << " fought";
  }
}

TEST(UIPve, APositionBelongsToTheStageBeforeItsBox) {
  const int expected[][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {29, 15}, {30, 15}};
  for (const auto& e : expected) EXPECT_EQ(UIPve::getNowPveNumber(e[0]), e[1]) << "position " << e[0];
}

}  // namespace
