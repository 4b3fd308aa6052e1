// The yes/no confirmation ("diamond_no.json") for the few decisions that
// need one (spending diamonds, resetting the expedition): a text and two
// buttons on an invisible blocking mask. The caller sets the text, its
// callback and a tag, and shows it with `UIManager::showUI(dialog, 999)`.
// Either button reports to the callback with the tag, then the dialog
// removes itself. Main thread only.
#pragma once

#include "engine/ui/Widget.h"

class DialogCallback {
 public:
  virtual ~DialogCallback() = default;
  virtual void onNegativeClick(int tag) = 0;
  virtual void onPositiveClick(int tag) = 0;
};

class Dialog : public engine::ui::Widget {
 public:
  static Dialog* create();
  bool init() override;

  virtual void setContentText(const char* text);
  virtual void setPositiveBtnText(const char* text);
  virtual void setNegativeBtnText(const char* text);
  // The dialog has one text: the title goes to the same label.
  virtual void setTitleText(const char* text);
  // Sizes the text label (the dialog itself covers the screen).
  void setContentSize(const engine::Size& size) override;
  // Label height × n, width unchanged.
  void setContentHeightByPower(int n);

  // `callback` is not owned and must outlive the dialog or be cleared.
  void setCallback(DialogCallback* callback, int tag);
  DialogCallback* getCallback() const { return callback_; }
  int getCallbackTag() const { return tag_; }

  // The back key: as the negative button.
  void onBack();
  // Takes the dialog off the screen.
  void dismiss();

  engine::ui::Widget* getLayout() const { return layout_; }

 protected:
  Dialog() = default;

 private:
  void onNegative();
  void onPositive();

  engine::ui::Widget* layout_ = nullptr;
  engine::ui::Widget* label_ = nullptr;
  engine::ui::Widget* yesButton_ = nullptr;
  engine::ui::Widget* noButton_ = nullptr;
  DialogCallback* callback_ = nullptr;
  int tag_ = 0;
};
