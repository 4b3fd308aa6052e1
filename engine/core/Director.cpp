/*
 * Keeps a stack of scenes and advances the game one fixed-length frame per mainLoop() call. Push,
 * pop and replace edit only sceneStack_; applyPendingScene() later compares its top with
 * runningScene_ and makes the exit and enter calls between the scheduler update and drawing.
 * runningScene_ holds its own reference, so a scene already off the stack lives on until that
 * switch. end() just raises a flag, which the next mainLoop() turns into a purge().
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/renderer/Renderer.h"

namespace engine {

Director* Director::getInstance() {
  // Never destroyed: nodes alive at exit still reach their scheduler.
  static Director* instance = new Director();
  return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()) {
  // The lambda keeps this raw pointer, which stays valid because neither the director nor its
  // action manager is ever replaced.
  ActionManager* actions = actionManager_.get();
  scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                             Scheduler::kPrioritySystem, false);
}

// --- scenes -------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    log("Director::runWithScene: null scene");
    return;
  }
  // Both checks count: after the last scene is popped the stack is empty but runningScene_ is
  // still set until the frame switches, and a pushed scene may be waiting with nothing running
  // yet.
  if (runningScene_ || !sceneStack_.empty()) {
    log("Director::runWithScene: a scene is already running; use replaceScene");
    return;
  }
  // Clears what an earlier end left behind. With ended_ set mainLoop() would skip the frame, and a
  // leftover endPending_ would purge this scene on the next call.
  ended_ = false;
  endPending_ = false;
  sceneStack_.emplace_back(scene);
  startAnimation();
  // Applied here instead of waiting for the frame, so the scene's onEnter() has run when this
  // returns.
  applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("Director::replaceScene: null scene");
    return;
  }
  if (sceneStack_.empty()) {
    runWithScene(scene);
    return;
  }
  dropTop();
  sceneStack_.emplace_back(scene);
}

void Director::dropTop() {
  // This reference keeps the scene alive past pop_back(), for the comparison and the cleanup
  // below.
  RefPtr<Scene> top = sceneStack_.back();
  sceneStack_.pop_back();
  // The running scene is exited and cleaned up at the frame's change point;
  // one that is not running (covered, or pushed and replaced within a
  // frame) is idle and can be cleaned up now.
  if (top.get() != runningScene_.get()) top->cleanup();
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    log("Director::pushScene: null scene");
    return;
  }
  sceneStack_.emplace_back(scene);
}

void Director::popScene() {
  if (sceneStack_.empty()) {
    log("Director::popScene: no scene to pop");
    return;
  }
  dropTop();
  // Only a request. If this runs during the scheduler update, the same frame's applyPendingScene()
  // exits the scene and the purge follows on the next mainLoop(); otherwise the purge itself exits
  // it.
  if (sceneStack_.empty()) end();
}

void Director::popToRootScene() { popToSceneStackLevel(1); }

// With five scenes, level 2 drops three and leaves two; a level at or above the current size
// changes nothing.
void Director::popToSceneStackLevel(int level) {
  if (level <= 0) {
    end();
    return;
  }
  while (sceneStack_.size() > static_cast<size_t>(level)) dropTop();
}

Scene* Director::getRunningScene() const { return runningScene_.get(); }

Scene* Director::getNextScene() const {
  return sceneStack_.empty() ? runningScene_.get() : sceneStack_.back().get();
}

bool Director::isSceneChangePending() const {
  // An empty stack counts as null here, unlike in getNextScene(), so popping the last scene
  // reports a pending change while that scene still runs.
  Scene* next = sceneStack_.empty() ? nullptr : sceneStack_.back().get();
  return next != runningScene_.get();
}

void Director::applyPendingScene() {
  Scene* next = sceneStack_.empty() ? nullptr : sceneStack_.back().get();
  if (next == runningScene_.get()) return;
  // Holds the old scene through the assignment to runningScene_ below, which may release the last
  // other reference.
  RefPtr<Scene> old = runningScene_;
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    // Still on the stack: it was pushed under the new scene and waits intact.
    bool kept = std::any_of(sceneStack_.begin(), sceneStack_.end(),
                            [&](const RefPtr<Scene>& s) { return s.get() == old.get(); });
    if (!kept) old->cleanup();
  }
  // Set between the two sets of callbacks: getRunningScene() returns the old scene during its exit
  // and the new one during its onEnter().
  runningScene_ = next;
  sceneChanged_ = true;
  if (next) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

void Director::setNotificationNode(Node* node) {
  // Without this return, setting the installed node again would exit it and clean it up before
  // entering it once more.
  if (node == notificationNode_.get()) return;
  RefPtr<Node> old = notificationNode_;
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  notificationNode_ = node;
  if (node) {
    node->onEnter();
    node->onEnterTransitionDidFinish();
  }
}

Node* Director::getNotificationNode() const { return notificationNode_.get(); }

// --- frame ----------------------------------------------------------------------

void Director::setAnimationInterval(float seconds) {
  // Written as a negation so that NaN, which fails every comparison, is rejected along with zero
  // and negative values.
  if (!(seconds > 0.f)) {
    log("Director::setAnimationInterval: ignoring %g", seconds);
    return;
  }
  animationInterval_ = seconds;
}

void Director::end() { endPending_ = true; }

void Director::purge() {
  endPending_ = false;
  RefPtr<Scene> running = runningScene_;
  // Cleared before the callbacks, so getRunningScene() is already null while the scene exits.
  runningScene_ = nullptr;
  if (running) {
    running->onExitTransitionDidStart();
    running->onExit();
    running->cleanup();
  }
  // Scenes waiting under the running one were exited when they were covered.
  std::vector<RefPtr<Scene>> stack;
  // Swapped into a local so that a cleanup that pushes or pops scenes can't invalidate the loop
  // below.
  stack.swap(sceneStack_);
  for (auto& scene : stack) {
    // The running scene is normally on the stack too and was cleaned up above.
    if (scene.get() != running.get()) scene->cleanup();
  }
  // Both references go before the pool is cleared at the end.
  stack.clear();
  running = nullptr;
  setNotificationNode(nullptr);
  animating_ = false;
  ended_ = true;
  PoolManager::getInstance()->getCurrentPool()->clear();
}

void Director::mainLoop() {
  if (endPending_) {
    purge();
    return;
  }
  if (animating_ && !ended_) {
    // The step doesn't depend on the wall clock: 60 frames at 1/60 add about one second however
    // long they took.
    deltaTime_ = animationInterval_;
    scheduler_->update(deltaTime_);
    applyPendingScene();
    if (renderer_) renderer_->beginFrame(*view());
    if (runningScene_) runningScene_->visit();
    if (notificationNode_) notificationNode_->visit();
    if (renderer_) renderer_->endFrame();
    ++totalFrames_;
    elapsedTime_ += deltaTime_;
  }
  // Runs even while the animation is stopped or the director has ended, so autoreleased objects
  // don't pile up.
  PoolManager::getInstance()->getCurrentPool()->clear();
  // The old scene's nodes are gone now: what only the cache holds is unused.
  if (sceneChanged_ && renderer_) renderer_->getTextureCache().removeUnusedTextures();
  sceneChanged_ = false;
}

void Director::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) mainLoop();
}

// --- view -------------------------------------------------------------------------

RenderView* Director::view() {
  // The const getters below don't create a view; without one they return default sizes, a zero
  // origin or a scale of 1.
  if (!renderView_) renderView_ = RenderView::create("velto");
  return renderView_.get();
}

void Director::setRenderView(RenderView* view) { renderView_ = view; }

void Director::setFrameSize(float width, float height) { view()->setFrameSize(width, height); }

Size Director::getFrameSize() const {
  return renderView_ ? renderView_->getFrameSize()
                     : Size(RenderView::kDefaultFrameWidth, RenderView::kDefaultFrameHeight);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  view()->setDesignResolutionSize(width, height, policy);
}

Size Director::getWinSize() const {
  return renderView_ ? renderView_->getDesignResolutionSize() : getFrameSize();
}

Size Director::getVisibleSize() const { return renderView_ ? renderView_->getVisibleSize() : getFrameSize(); }

Vec2 Director::getVisibleOrigin() const { return renderView_ ? renderView_->getVisibleOrigin() : Vec2::ZERO; }

float Director::getScaleX() const { return renderView_ ? renderView_->getScaleX() : 1.f; }

float Director::getScaleY() const { return renderView_ ? renderView_->getScaleY() : 1.f; }

void Director::reset() {
  // Comes first because nodes may still reach the action manager and scheduler while they exit;
  // what they leave there is cleared next.
  purge();
  actionManager_->removeAllActions();
  scheduler_->clear();
  renderView_ = nullptr;
  renderer_ = nullptr;
  sceneChanged_ = false;
  animationInterval_ = kDefaultAnimationInterval;
  deltaTime_ = 0.f;
  elapsedTime_ = 0;
  totalFrames_ = 0;
  displayStats_ = false;
  // Undoes the stopped state purge() has just set, so the next mainLoop() runs a frame again.
  animating_ = true;
  ended_ = false;
  PoolManager::getInstance()->getCurrentPool()->clear();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const ProcessReset::Registrar kResetDirector("Director", ProcessReset::Stage::Scenes,
                                             [] { Director::getInstance()->reset(); });
}  // namespace

}  // namespace engine
