/*
 * Reaches one level down only: the node itself is not paused or resumed, and null does nothing.
 */
#include "Fight/GameHelper.h"

#include "engine/core/Node.h"

void GameHelper::pauseAllChildren(engine::Node* node) {
  if (!node) return;
  for (engine::Node* child : node->getChildren()) child->pause();
}

void GameHelper::resumeAllChildren(engine::Node* node) {
  if (!node) return;
  for (engine::Node* child : node->getChildren()) child->resume();
}
