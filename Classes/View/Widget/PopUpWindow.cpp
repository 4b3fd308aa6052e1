/*
 * Closes a pop-up through UIManager, and builds the button callbacks that start a close or recover
 * from a failed request.
 */
#include "View/Widget/PopUpWindow.h"

#include "Sound/SoundManager.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

void PopUpWindow::close() { UIManager::getInstance()->closeBaseUIWithMask(this); }

void PopUpWindow::closesOn(engine::ui::Widget* button, CloseSound sound) {
  widgetkit::onTouchEnded(button, [this, sound] {
    if (sound == CloseSound::Cancel) {
      SoundManager::getInstance()->playCancleMusic();
    } else {
      SoundManager::getInstance()->playReturnMusic();
    }
    close();
  });
}

NetFailedCallFunc PopUpWindow::enableOnFailure(engine::ui::Widget* button) {
  // The button is held as a plain pointer, so the callback must not outlive the window.
  return [button](int, const std::string&) {
    if (button) button->setEnabled(true);
    return false;
  };
}
