// Small scene-graph helpers of the battle layers. Main thread only.
#pragma once

namespace engine {
class Node;
}

class GameHelper {
 public:
  // Pauses (resumes) the actions and schedules of every direct child.
  static void pauseAllChildren(engine::Node* node);
  static void resumeAllChildren(engine::Node* node);
};
