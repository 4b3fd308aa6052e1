#include "Fight/FightShell.h"

#include "App/Log.h"

// FIXME: call SceneManager::goMainScene, UIManager::popUI and
// MsgTips::showMsgTips once the application shell provides them.
void FightShell::returnToCity(int popWindows) {
  Log::autoLog("FightShell::returnToCity pops:%d", popWindows);
}

void FightShell::showTip(const std::string& text) { Log::autoLog("FightShell::showTip %s", text.c_str()); }
