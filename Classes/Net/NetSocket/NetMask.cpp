#include "Net/NetSocket/NetMask.h"

#include "App/Log.h"
#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetManager.h"
#include "engine/base/ProcessReset.h"

namespace {
NetUiDelegate* g_delegate = nullptr;
}

void NetUi::setDelegate(NetUiDelegate* delegate) {
  // An overlay the old delegate made may point into it: it goes while that
  // delegate is still there, not after.
  if (delegate != g_delegate) NetMask::getInstance()->removeMask();
  g_delegate = delegate;
}
NetUiDelegate* NetUi::getDelegate() { return g_delegate; }

NetMask* NetMask::getInstance() {
  static NetMask* instance = new NetMask();
  return instance;
}

void NetMask::saveSendBuffer(const Json::Value& request) { sendBuffer_ = request; }

void NetMask::addMask() {
  if (overlay_) return;
  auto retry = [] { NetMask::getInstance()->retry(); };
  NetUiDelegate* ui = NetUi::getDelegate();
  if (ui) overlay_ = ui->addLoadingOverlay(retry);
  // A delegate without an overlay of its own leaves it to the stock one.
  if (!overlay_) overlay_ = NetUi::addDefaultLoadingOverlay(retry);
}

void NetMask::removeMask() {
  if (!overlay_) return;
  std::unique_ptr<NetLoadingOverlay> overlay = std::move(overlay_);
  overlay->remove();
}

void NetMask::retry() {
  if (overlay_) overlay_->showLoading();
  if (!sendBuffer_.isObject()) {
    Log::autoLog("NetMask: nothing to retry");
    return;
  }
  NetManager::getInstance()->forceSend(NetBase::toStyledText(sendBuffer_));
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetNetUi("NetUi", engine::ProcessReset::Stage::Transport,
                                                  [] { NetUi::setDelegate(nullptr); });
const engine::ProcessReset::Registrar kResetNetMask("NetMask", engine::ProcessReset::Stage::Transport, [] {
  NetMask::getInstance()->removeMask();
  NetMask::getInstance()->saveSendBuffer(Json::Value());
});
}  // namespace
