#include "Platform/GameProxy.h"

#include <utility>

#include "Platform/DesktopGameProxy.h"

namespace {

std::unique_ptr<GameProxy>& proxySlot() {
  static std::unique_ptr<GameProxy> proxy = std::make_unique<DesktopGameProxy>();
  return proxy;
}

}  // namespace

GameProxy* GameProxy::getInstance() { return proxySlot().get(); }

void GameProxy::setInstance(std::unique_ptr<GameProxy> proxy) {
  // The old bridge goes first: the desktop stand-in joins its thread.
  proxySlot().reset();
  proxySlot() = proxy ? std::move(proxy) : std::make_unique<DesktopGameProxy>();
}

void GameProxy::Exit(std::shared_ptr<ExitCallBack> callback) {
  exitCallBack_ = std::move(callback);
  startExit();
}
