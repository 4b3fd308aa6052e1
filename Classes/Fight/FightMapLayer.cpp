/*
 * Fills a table of grid cells and their screen points, then answers lookups from it and places
 * both sides for a wave. init runs initMapPos, and the lookups and the placing read what that left
 * in cells_, points_ and width_. A window resized later changes nothing until initMapPos runs
 * again.
 */
#include "Fight/FightMapLayer.h"

#include "Fight/HeroModel.h"
#include "engine/core/Director.h"

namespace {

struct Slot {
  // Z values differ between all ten slots: cells in the lower row get 7 to 10 and those in the
  // upper row 1 to 6, so the nearer units draw over the farther ones.
  int heroPos, heroZ, monsterPos, monsterZ;
};
// Starting slots by index in the list given: front first.
constexpr Slot kSlots[FightMapLayer::kSlotCount] = {
    {1, 2, 11, 1}, {4, 8, 14, 7}, {5, 4, 15, 3}, {8, 10, 18, 9}, {9, 6, 19, 5}};

}  // namespace

FightMapLayer* FightMapLayer::create() {
  return engine::finishCreate(new FightMapLayer(), &FightMapLayer::init);
}

bool FightMapLayer::init() {
  if (!engine::Layer::init()) return false;
  initMapPos();
  return true;
}

void FightMapLayer::initMapPos() {
  cells_.clear();
  points_.clear();
  for (int i = 0; i <= 4; ++i) {
    cells_[2 * i + 1] = MapGridIndex(0, 4 - i);
    cells_[2 * i + 2] = MapGridIndex(1, 4 - i);
  }
  for (int i = 0; i <= 3; ++i) {
    cells_[11 + 2 * i] = MapGridIndex(0, 5 + i);
    cells_[12 + 2 * i] = MapGridIndex(1, 5 + i);
  }
  cells_[19] = MapGridIndex(0, 9);
  cells_[20] = MapGridIndex(1, 9);
  width_ = engine::Director::getInstance()->getWinSize().width;
  for (const auto& [pos, cell] : cells_) {
    // With a width of 960, position 1 is cell (0, 4): x = 4.5 x 960 / 10 = 432 and y = 1.5 x 55 +
    // 250 = 332.5. Row 1 lies 55 lower.
    float x = (cell.col + 0.5f) * width_ / 10.0f;
    float y = (2 - cell.row - 0.5f) * kRowHeight + kGridBottom;
    points_[pos] = engine::Vec2(x, y);
  }
}

engine::Vec2 FightMapLayer::getPointByPosition(int pos) const {
  auto it = points_.find(pos);
  return it == points_.end() ? engine::Vec2(0, 0) : it->second;
}

int FightMapLayer::getPositionByRowAndLine(int row, int col) const {
  for (const auto& [pos, cell] : cells_) {
    if (cell.row == row && cell.col == col) return pos;
  }
  return -1;
}

MapGridIndex FightMapLayer::getRowAndColByPosition(int pos) const {
  auto it = cells_.find(pos);
  // The fallback equals the real cell of position 9, so the result alone does not tell an unknown
  // position.
  return it == cells_.end() ? MapGridIndex(0, 0) : it->second;
}

void FightMapLayer::initHeroAndMonsterPosition(const std::vector<HeroModel*>& heroes,
                                               const std::vector<HeroModel*>& monsters) {
  const float half = width_ / 2;
  for (size_t i = 0; i < heroes.size() && i < kSlotCount; ++i) {
    engine::Vec2 p = getPointByPosition(kSlots[i].heroPos);
    // At width 960 position 1 starts at 432 - 480 = -48, left of the screen.
    heroes[i]->setPosition(p.x - half, p.y);
    heroes[i]->setLocalZOrder(kSlots[i].heroZ);
  }
  for (size_t i = 0; i < monsters.size() && i < kSlotCount; ++i) {
    engine::Vec2 p = getPointByPosition(kSlots[i].monsterPos);
    monsters[i]->setPosition(p.x + half, p.y);
    monsters[i]->setLocalZOrder(kSlots[i].monsterZ);
  }
}
