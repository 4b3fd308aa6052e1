/*
 * Builds the waiting overlay and drives it as a chain of delayed steps on the node itself. The
 * factory puts a node on the running scene and wraps it in a handle for the network code; init()
 * loads the widgets and schedules the first step, and each showLoading() schedules the retry
 * panel. At most one step is pending at a time. Missing widgets are tolerated, so the retry
 * callback and the handle work without them.
 */
#include "Net/NetSocket/UINetLoading.h"

#include "App/Log.h"
#include "Net/NetSocket/NetUi.h"
#include "Sound/SoundManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {
constexpr int kTimelineTag = 0x4E4C;  // the one pending step of the timeline

// The stock overlay: keeps the node alive while shown, whatever happens to
// the scene it was added to.
class SceneLoadingOverlay : public NetLoadingOverlay {
 public:
  explicit SceneLoadingOverlay(UINetLoading* node) : node_(node) {}
  void showLoading() override { node_->showLoading(); }
  // The parent check makes a second call harmless. The handle's reference keeps the node valid for
  // this check even when its scene has already been destroyed.
  void remove() override {
    // Removed from whichever scene holds it (a pushed-under scene too, so
    // it never reappears when that scene returns).
    if (node_->getParent() != nullptr) node_->removeFromParentAndCleanup(true);
  }

 private:
  engine::RefPtr<UINetLoading> node_;
};
}  // namespace

std::unique_ptr<NetLoadingOverlay> NetUiDelegate::addLoadingOverlay(std::function<void()> retry) {
  return NetUi::addDefaultLoadingOverlay(std::move(retry));
}

std::unique_ptr<NetLoadingOverlay> NetUi::addDefaultLoadingOverlay(std::function<void()> retry) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // With no running scene there is nothing to attach to, so the caller must be ready for a null
  // handle.
  if (scene == nullptr) return nullptr;
  UINetLoading* node = UINetLoading::create();
  if (node == nullptr) return nullptr;
  node->addNetCallFunc(std::move(retry));
  // The high z-order draws the overlay above the scene's children of lower order.
  scene->addChild(node, 999);
  return std::make_unique<SceneLoadingOverlay>(node);
}

UINetLoading* UINetLoading::create() { return engine::finishCreate(new UINetLoading(), &UINetLoading::init); }

bool UINetLoading::init() {
  if (!Node::init()) return false;
  engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(kLayoutFile);
  if (root == nullptr) {
    Log::autoLog("UINetLoading: layout %s missing; the overlay shows nothing", kLayoutFile);
    return true;  // still a valid (empty) overlay, so requests keep their retry
  }
  addChild(root);
  loadingPanel_ = engine::ui::Helper::seekWidgetByName(root, "loading_x_panel");
  restPanel_ = engine::ui::Helper::seekWidgetByName(root, "rest_panel");
  // Searched inside the retry panel only, so a missing panel also means no button.
  restButton_ = restPanel_ ? engine::ui::Helper::seekWidgetByName(restPanel_, "rest_button") : nullptr;
  if (!loadingPanel_ || !restPanel_ || !restButton_) {
    Log::autoLog("UINetLoading: %s lacks loading_x_panel, rest_panel or rest_button", kLayoutFile);
  }
  if (restButton_) {
    restButton_->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
      onTouchConnectBtn(sender, static_cast<int>(type));
    });
  }
  // Must follow the widget lookup, since the animation is placed inside loadingPanel_.
  loadArmature();
  if (loadingPanel_) loadingPanel_->setVisible(false);
  if (restPanel_) restPanel_->setVisible(false);
  // Left alone, the timeline shows the animation at 1 s and the retry panel at 1 + 5 = 6 s.
  runAfter(kFirstDelay, [this] { showLoading(); });
  return true;
}

// Reads the animation file only if its data is not loaded yet. Any failure returns quietly, and
// the panel is then shown without the animation.
void UINetLoading::loadArmature() {
  auto* manager = engine::armature::ArmatureDataManager::getInstance();
  if (!manager->hasArmatureData(kArmatureName) && !manager->addArmatureFileInfo(kArmatureFile)) return;
  engine::armature::Armature* armature = engine::armature::Armature::create(kArmatureName);
  if (armature == nullptr || loadingPanel_ == nullptr) return;
  armature->getAnimation()->playWithIndex(0);
  const engine::Size size = loadingPanel_->getContentSize();
  armature->setPosition(size.width / 2, size.height / 2);
  loadingPanel_->addChild(armature);
}

void UINetLoading::runAfter(float seconds, std::function<void()> fn) {
  // Cancelling the pending step lets a new one replace it. If showLoading() is called at 0.4 s,
  // the step due at 1 s is dropped and the retry panel comes at 5.4 s.
  stopActionByTag(kTimelineTag);
  engine::Action* step =
      engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn)));
  step->setTag(kTimelineTag);
  runAction(step);
}

void UINetLoading::showLoading() {
  if (restPanel_) restPanel_->setVisible(false);
  if (loadingPanel_) loadingPanel_->setVisible(true);
  runAfter(kRetryDelay, [this] { showConnectBtn(); });
}

// Schedules nothing further, so the retry panel stays until showLoading() is called or the overlay
// is removed.
void UINetLoading::showConnectBtn() {
  if (restPanel_) restPanel_->setVisible(true);
  if (loadingPanel_) loadingPanel_->setVisible(false);
}

bool UINetLoading::isLoadingShown() const { return loadingPanel_ && loadingPanel_->isVisible(); }
bool UINetLoading::isConnectBtnShown() const { return restPanel_ && restPanel_->isVisible(); }

void UINetLoading::onTouchConnectBtn(engine::Ref*, int touchEventType) {
  // Only a completed tap counts; the other touch events of the same gesture would otherwise run
  // the retry more than once.
  if (touchEventType != static_cast<int>(engine::ui::Widget::TouchEventType::ENDED)) return;
  SoundManager::getInstance()->playClickMusic();
  if (retry_) retry_();
}
