// Story dialogues ("task_talk.json", rows of guide_talk): one line at a
// time, the speaker's portrait and name on its side, each line on its own
// full-screen mask; a tap moves to the next line and, after the last, calls
// the story's `done`. Used by the campaign battle's stories, the first
// battle and the guide. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace engine::ui {
class ImageView;
class Text;
class Widget;
}  // namespace engine::ui

class UIGuideTalk : public engine::Layer {
 public:
  static constexpr int kZOrder = 999;
  // A story skips lines without a guide_talk row, but gives up after this
  // many missing ids in a row (a range reaching far past the table).
  static constexpr int kMaxMissingLines = 32;

  // Null (logged) when the layout cannot be loaded or the row is missing.
  static UIGuideTalk* create(int talkId);
  using engine::Layer::init;
  bool init(int talkId);
  // False (logged) when guide_talk has no row `talkId`.
  bool refreshUIById(int talkId);

  // Shows lines firstId..lastId one after another on the running scene, then
  // calls `done`. Nothing happens (and `done` is never called) when lastId <
  // firstId. A story that cannot be shown at all calls `done` at once, so
  // that nothing waits on it for ever.
  static void Show(int firstId, int lastId, const std::function<void()>& done);
  // The same with the first line's mask on `parent` (the following lines go
  // to the running scene).
  static void showWithUI(engine::Node* parent, int firstId, int lastId, const std::function<void()>& done);

  int getTalkId() const { return talkId_; }
  int getLeftRight() const { return leftRight_; }
  const std::string& getTalkText() const { return talk_; }
  const std::string& getSpeakerName() const { return speaker_; }
  // The portrait shown (the speaker's side), or null.
  engine::ui::ImageView* getShownHead() const;
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UIGuideTalk() = default;

  int talkId_ = -1;
  int leftRight_ = 0;
  std::string talk_;
  std::string speaker_;
  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::Widget* leftPanel_ = nullptr;
  engine::ui::Widget* rightPanel_ = nullptr;
  engine::ui::ImageView* leftHead_ = nullptr;
  engine::ui::ImageView* rightHead_ = nullptr;
  engine::ui::Text* leftName_ = nullptr;
  engine::ui::Text* rightName_ = nullptr;
  engine::ui::Text* talkLabel_ = nullptr;
};
