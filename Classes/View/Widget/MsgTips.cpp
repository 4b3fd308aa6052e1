#include "View/Widget/MsgTips.h"

#include <memory>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

MsgTips* MsgTips::getInstance() {
  static MsgTips* instance = new MsgTips();
  return instance;
}

void MsgTips::showMsgTips(const std::string& text, float seconds) {
  auto* director = engine::Director::getInstance();
  // A tip given while leaving a scene (a refusal that returns to the city)
  // belongs to the scene that comes next.
  engine::Scene* scene = director->getNextScene();
  if (scene == nullptr) {
    Log::autoLog("MsgTips: no scene for \"%s\"", text.c_str());
    return;
  }
  if (showing_) {
    Log::autoLog("MsgTips: a tip is showing, not shown: %s", text.c_str());
    return;
  }
  engine::Size visible = director->getVisibleSize();
  engine::Vec2 origin = director->getVisibleOrigin();
  engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);

  auto* label = widgetkit::text(text, "Consola", 22);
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
  // or dropped with a scene that went away first.
  showing_ = true;
  std::shared_ptr<int> token(new int(0), [this](int* p) {
    delete p;
    showing_ = false;
  });
  background->runAction(
      engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeOut::create(0.3f)));
  // The text's fade ends the toast: both go together.
  engine::RefPtr<engine::Node> keepBackground(background);
  label->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeOut::create(0.3f),
                                            engine::CallFunc::create([token, keepBackground] {
                                              (void)token;
                                              keepBackground->removeFromParent();
                                            }),
                                            engine::RemoveSelf::create()));
}
