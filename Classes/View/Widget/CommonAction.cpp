#include "View/Widget/CommonAction.h"

#include "engine/core/Action.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Node.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FadeIn;
using engine::FadeOut;
using engine::MoveBy;
using engine::RemoveSelf;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

engine::FiniteTimeAction* callDone(CommonAction::Done done) {
  return CallFunc::create([done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace

void CommonAction::runScaleEaseOutAction(engine::Node* node, Done done) {
  if (node == nullptr) return;
  node->setScale(0);
  node->runAction(Sequence::create(engine::EaseElasticOut::create(ScaleTo::create(0.4f, 1), 0.7f),
                                   callDone(std::move(done))));
}

void CommonAction::runScaleEaseInAction(engine::Node* node, Done done) {
  if (node == nullptr) return;
  node->runAction(Sequence::create(engine::EaseElasticIn::create(ScaleTo::create(0.35f, 0), 0.7f),
                                   callDone(std::move(done))));
}

void CommonAction::runMoveAndFadeOutAction(engine::Node* node) {
  if (node == nullptr) return;
  auto* rise = Spawn::create(MoveBy::create(0.6f, Vec2(0, 60)),
                             Sequence::create(DelayTime::create(0.4f), FadeOut::create(0.2f)));
  node->runAction(Sequence::create(rise, RemoveSelf::create()));
}

void CommonAction::runScaleAndFadeAction(engine::Node* node, float scale) {
  if (node == nullptr) return;
  auto* pop =
      Spawn::create(MoveBy::create(0.3f, Vec2(0, 15)), FadeIn::create(0.1f), ScaleTo::create(0.2f, scale));
  auto* away = Spawn::create(FadeOut::create(0.4f), MoveBy::create(0.4f, Vec2(0, 40)));
  node->runAction(Sequence::create(pop, away, RemoveSelf::create()));
}

void CommonAction::runBlinkAction(engine::Node* node) {
  if (node == nullptr) return;
  node->runAction(RepeatForever::create(engine::Blink::create(2.0f, 1)));
}

void CommonAction::runFadeInAndOutAction(engine::Node* node) {
  if (node == nullptr) return;
  node->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1), FadeIn::create(1))));
}

void CommonAction::runHorizonMove(engine::Node* node, float dx) {
  if (node == nullptr) return;
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(1, Vec2(dx, 0)), MoveBy::create(1, Vec2(-dx, 0)))));
}

void CommonAction::runScaleInAndFadeOutAction(engine::Node* node) {
  if (node == nullptr) return;
  auto* away = Spawn::create(FadeOut::create(0.3f), MoveBy::create(0.3f, Vec2(0, 30)));
  node->runAction(
      Sequence::create(ScaleTo::create(0.2f, 1), DelayTime::create(0.6f), away, RemoveSelf::create()));
}
