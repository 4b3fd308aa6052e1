// The two-row battle grid shared by every battle controller: 20 positions,
// 1-10 on the player's (left) half numbered from the centre outwards and
// 11-20 on the right half, with their screen points, and the starting slots
// of a wave. Built once in init for the window width of that moment. Its
// children are the battle units. Main thread only.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Scene.h"

class HeroModel;

struct MapGridIndex {
  MapGridIndex() = default;
  MapGridIndex(int r, int c) : row(r), col(c) {}
  bool operator==(const MapGridIndex& o) const { return row == o.row && col == o.col; }
  int row = 0;
  int col = 0;
};

class FightMapLayer : public engine::Layer {
 public:
  static constexpr int kPositionCount = 20;
  static constexpr int kSlotCount = 5;  // units per side placed at the start of a wave
  static constexpr float kRowHeight = 55.0f;
  static constexpr float kGridBottom = 250.0f;

  static FightMapLayer* create();
  bool init() override;
  void initMapPos();

  // The point of a position, (0, 0) for an unknown one.
  engine::Vec2 getPointByPosition(int pos) const;
  // The position of a cell, -1 when there is none.
  int getPositionByRowAndLine(int row, int col) const;
  // The cell of a position, (0, 0) for an unknown one.
  MapGridIndex getRowAndColByPosition(int pos) const;

  // Puts up to five heroes on positions 1, 4, 5, 8, 9 half a screen to the
  // left and up to five monsters on 11, 14, 15, 18, 19 half a screen to the
  // right, with their slots' z-orders; both walk in when the wave starts.
  void initHeroAndMonsterPosition(const std::vector<HeroModel*>& heroes,
                                  const std::vector<HeroModel*>& monsters);

  float getWindowWidth() const { return width_; }

 private:
  std::map<int, MapGridIndex> cells_;
  std::map<int, engine::Vec2> points_;
  float width_ = 0;
};
