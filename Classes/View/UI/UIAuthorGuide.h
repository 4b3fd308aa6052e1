// The guide's instruction bubble ("guide_talk.json"): the text of a
// guide_check row on the panel of its side, sliding in to the row's position
// in 0.1 s; touches pass through it. It can also put the pointing hand
// ("dh_yd") on a target widget. Made by UINewBee and the screens' own guide
// steps; shown on the city root layer, a battle HUD or a result window.
// Main thread only.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

class UIAuthorGuide : public engine::Layer {
 public:
  static constexpr int kHandTag = 999;
  static constexpr int kHandZOrder = 2;
  static constexpr float kSlideSeconds = 0.1f;
  // The bubble holds at most this many bytes of text (cut on a character).
  static constexpr size_t kMaxTextBytes = 255;

  // The bubble of `textId`, and the hand on `target` when one is given.
  // Null (logged) only when the layout cannot be loaded; an unknown id
  // gives an empty bubble (logged).
  static UIAuthorGuide* create(int textId, engine::Node* target);
  // Only the hand on `target`; the returned object is not meant to be shown.
  static UIAuthorGuide* createBybtn(engine::Node* target);

  using engine::Layer::init;
  bool initByTalkstring(int textId, engine::Node* target);
  bool InitBybtn(engine::Node* target);
  // Reads the guide_check row; false (logged) when there is none.
  bool getNewbeeDataByID(int textId);

  // The pointing hand (anchor (0.5, 0.4), its first movement playing); null
  // (logged) when its animation is missing.
  static engine::Node* createHand();
  // The hand at the centre of `target` (tag 999, z-order 2), replacing one
  // already there; null when there is no target or no animation.
  static engine::Node* addHandTo(engine::Node* target);
  // The bubble's text from configuration text: "%%" is a percent sign, the
  // first "%s" is dropped, every other "%" stays as it is (the text is never
  // used as a format), and the result is cut to kMaxTextBytes on a character.
  static std::string formatText(const std::string& text);

  const std::string& getText() const { return text_; }
  int getLeftRight() const { return leftRight_; }
  engine::ui::Widget* getRoot() const { return root_; }
  // The panel of the row's side (the other one is hidden), or null.
  engine::ui::Widget* getShownPanel() const { return shown_; }
  engine::ui::Text* getShownLabel() const { return shownLabel_; }
  const engine::Vec2& getTarget() const { return at_; }

 private:
  UIAuthorGuide() = default;

  std::string text_;
  int leftRight_ = 0;
  engine::Vec2 at_;
  engine::ui::Widget* root_ = nullptr;   // child
  engine::ui::Widget* shown_ = nullptr;  // inside root_
  engine::ui::Text* shownLabel_ = nullptr;
};
