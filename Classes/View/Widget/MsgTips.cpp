#include "View/Widget/MsgTips.h"

#include <algorithm>
#include <memory>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

MsgTips* MsgTips::getInstance() {
  static MsgTips* instance = new MsgTips();
  return instance;
}

std::deque<std::string> MsgTips::waiting() const {
  std::deque<std::string> texts;
  for (const Tip& tip : waiting_) texts.push_back(tip.text);
  return texts;
}

void MsgTips::clear() { waiting_.clear(); }

namespace {
// Tests put this state back between two tests (engine/base/ProcessReset.h):
// the waiting toasts go with the windows; the one on screen goes with its
// scene.
const engine::ProcessReset::Registrar kResetMsgTips("MsgTips", engine::ProcessReset::Stage::Windows,
                                                    [] { MsgTips::getInstance()->clear(); });
}  // namespace

void MsgTips::showMsgTips(const std::string& text, float seconds) {
  if (engine::Director::getInstance()->getRunningScene() == nullptr) {
    Log::autoLog("MsgTips: no scene for \"%s\"", text.c_str());
    return;
  }
  const bool waitingAlready =
      std::any_of(waiting_.begin(), waiting_.end(), [&text](const Tip& tip) { return tip.text == text; });
  if ((showing_ && text == showingText_) || waitingAlready) {
    Log::autoLog("MsgTips: already %s: %s", waitingAlready ? "waiting" : "showing", text.c_str());
    return;
  }
  if (!showing_ && waiting_.empty()) {
    show(Tip{text, seconds});
    return;
  }
  if (waiting_.size() >= kMaxWaiting) {
    Log::autoLog("MsgTips: too many tips waiting, dropped: %s", waiting_.front().text.c_str());
    waiting_.pop_front();
  }
  waiting_.push_back(Tip{text, seconds});
  if (!showing_) showNext();  // a turn that was never taken (the scene went away)
}

void MsgTips::showNext() {
  while (!showing_ && !waiting_.empty()) {
    Tip tip = waiting_.front();
    waiting_.pop_front();
    show(tip);
  }
}

bool MsgTips::show(const Tip& tip) {
  auto* director = engine::Director::getInstance();
  // A tip given while leaving a scene (a refusal that returns to the city)
  // belongs to the scene that comes next.
  engine::Scene* scene = director->getNextScene();
  if (scene == nullptr) {
    Log::autoLog("MsgTips: no scene for \"%s\"", tip.text.c_str());
    return false;
  }
  engine::Size visible = director->getVisibleSize();
  engine::Vec2 origin = director->getVisibleOrigin();
  engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);

  auto* label = widgetkit::text(tip.text, "Consola", 22);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setTouchEnabled(false);
  label->setPosition(centre);
  auto* background = widgetkit::image(GlobalFunc::getAutoIconPath("common/tc_bg.png"));
  background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background->setTouchEnabled(false);
  widgetkit::resize(background, engine::Size(label->getContentSize().width * 1.3f, 66));
  background->setPosition(centre);
  scene->addChild(background, 999);
  scene->addChild(label, 999);

  // The toast counts as showing until its text's action is gone: finished,
  // or dropped with a scene that went away first. Its end may come from
  // inside an action or a scene's teardown, so the next toast takes its
  // turn at the start of the next frame.
  showing_ = true;
  showingText_ = tip.text;
  const unsigned generation = ++generation_;
  std::shared_ptr<int> token(new int(0), [this, generation](int* p) {
    delete p;
    if (generation != generation_) return;
    showing_ = false;
    showingText_.clear();
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this] { showNext(); });
  });
  background->runAction(
      engine::Sequence::create(engine::DelayTime::create(tip.seconds), engine::FadeOut::create(0.3f)));
  // The text's fade ends the toast: both go together.
  engine::RefPtr<engine::Node> keepBackground(background);
  label->runAction(engine::Sequence::create(engine::DelayTime::create(tip.seconds),
                                            engine::FadeOut::create(0.3f),
                                            engine::CallFunc::create([token, keepBackground] {
                                              (void)token;
                                              keepBackground->removeFromParent();
                                            }),
                                            engine::RemoveSelf::create()));
  return true;
}
