// The director: owns the scheduler, the action manager and the scene stack,
// and runs one frame per mainLoop() call. Process-wide singleton, created on
// first use, never destroyed; reset() returns it to a fresh state. Main
// thread only (except the scheduler's performFunctionInMainThread).
//
// One frame (mainLoop) at the fixed step dt = animation interval:
//   1. the scheduler: functions posted from other threads, the actions of
//      every node (system priority), per-frame updates, timers;
//   2. the pending scene change, if any (so a scene is never swapped while
//      it is iterating its children);
//   3. visit of the running scene, then of the notification node, drawn
//      through the installed renderer (none on the null platform);
//   4. the frame counter, then the autorelease pool is drained; after a
//      scene change the renderer's unused textures are dropped.
// A stopped animation (background) skips 1-3; end() takes effect at the
// next frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/RenderView.h"

namespace engine {

class ActionManager;
class Node;
class Renderer;
class Scene;
class Scheduler;

class Director {
 public:
  static constexpr float kDefaultAnimationInterval = 1.f / 60.f;

  static Director* getInstance();

  // --- scenes ---------------------------------------------------------------
  // Starts the first scene at once (there must be no running scene).
  void runWithScene(Scene* scene);
  // The stack changes at once; the running scene switches at the frame's
  // scene-change point. A scene replaced or popped is exited and cleaned up
  // then; a scene pushed under another is exited but kept intact.
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  // Popping the last scene ends the director.
  void popScene();
  void popToRootScene();
  // Pops until `level` scenes remain (level 0 ends the director).
  void popToSceneStackLevel(int level);
  Scene* getRunningScene() const;
  // The scene that runs after this frame's change point: the running one
  // unless a push, pop or replace is pending.
  Scene* getNextScene() const;
  size_t getSceneStackSize() const { return sceneStack_.size(); }
  bool isSceneChangePending() const;

  // A node visited every frame after the running scene, outside the scene
  // graph; it is entered (its schedules and actions run) while installed.
  void setNotificationNode(Node* node);
  Node* getNotificationNode() const;

  // --- frame ----------------------------------------------------------------
  void setAnimationInterval(float seconds);
  float getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimationRunning() const { return animating_; }
  // Exits every scene and stops the loop, at the next frame.
  void end();
  bool isEnded() const { return ended_; }
  void mainLoop();
  void runFrames(int frames);
  unsigned int getTotalFrames() const { return totalFrames_; }
  float getDeltaTime() const { return deltaTime_; }
  // Seconds of game time run so far (frames × their dt).
  double getElapsedTime() const { return elapsedTime_; }

  // --- view -----------------------------------------------------------------
  // The render view is created on demand (named "velto") when a view
  // setting is used before one was attached.
  void setRenderView(RenderView* view);
  RenderView* getRenderView() const { return renderView_.get(); }
  void setFrameSize(float width, float height);
  Size getFrameSize() const;
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  float getScaleX() const;
  float getScaleY() const;

  // The renderer each frame draws through (not owned; null draws nothing).
  // reset() removes it.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }

  // Exits and drops every scene and the notification node, clears the
  // scheduler, actions and posted functions, drains the autorelease pool and
  // restores the defaults. For tests and a restart.
  void reset();

 private:
  Director();
  RenderView* view();
  void applyPendingScene();
  void dropTop();
  void purge();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::vector<RefPtr<Scene>> sceneStack_;
  RefPtr<Scene> runningScene_;
  RefPtr<Node> notificationNode_;
  RefPtr<RenderView> renderView_;
  Renderer* renderer_ = nullptr;
  bool sceneChanged_ = false;
  float animationInterval_ = kDefaultAnimationInterval;
  float deltaTime_ = 0.f;
  double elapsedTime_ = 0;
  unsigned int totalFrames_ = 0;
  bool displayStats_ = false;
  bool animating_ = true;
  bool endPending_ = false;
  bool ended_ = false;
};

}  // namespace engine
