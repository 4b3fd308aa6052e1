// Where an item drops, as the where-to-get windows show it (UIGetStone for
// hero fragments, UIGetEquip for equipment and their parts): up to three
// campaign check points of the item's check_point_reward rows, each in a
// row of widgets "%d_map_id_label", "%d_map_name_label", "%d_point_image",
// "%d_pin_jy_label" (hard-mode mark), "%d_times_label" (attempts left) and
// "check_point_%d_button" for k = 1-3; rows without a check point are
// hidden. Touching one opens it through the campaign map. Main thread
// only.
#pragma once

#include <vector>

class UIScreen;
namespace engine {
class Node;
}

namespace dropsources {

constexpr int kRows = 3;

// The first `rows` check points dropping `itemId` that the campaign map can
// open (types 0 and 1; the dungeon halls have their own windows).
std::vector<int> campaignSources(int itemId, int rows = kRows);
// Fills the rows of `window` and binds their buttons; returns the check
// points shown.
std::vector<int> show(UIScreen* window, int itemId);
// Opens a shown check point: the campaign map at it (the city's side menu
// hidden, `source` closed when the map goes back) with the check point's
// window over it, the map its delegate. A check point not passed yet only
// gets the map's "not open" tip. True when it opened.
bool open(int checkPointId, engine::Node* source);

}  // namespace dropsources
