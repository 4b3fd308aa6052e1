#include "Data/Pool/UserPool.h"

UserPool* UserPool::getInstance() {
  static UserPool* instance = new UserPool();
  return instance;
}

void UserPool::setUserLv(int level) {
  if (level == -1) return;
  const int old = user_level_;
  if (old != -1 && level > old && lvUpDelegate_) {
    lvUpDelegate_->refreshUserHeadInfo();
    lvUpDelegate_->showUserLvUpUI(old, level);
  }
  user_level_ = level;
}
