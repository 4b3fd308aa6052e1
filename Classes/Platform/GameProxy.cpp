#include "Platform/GameProxy.h"

#include <utility>

#include "Platform/DesktopGameProxy.h"
#include "engine/base/ProcessReset.h"

namespace {

std::unique_ptr<GameProxy>& proxySlot() {
  static std::unique_ptr<GameProxy> proxy;
  return proxy;
}

}  // namespace

GameProxy* GameProxy::getInstance() {
  if (!proxySlot()) proxySlot() = std::make_unique<DesktopGameProxy>();
  return proxySlot().get();
}

void GameProxy::shutdown() { proxySlot().reset(); }

void GameProxy::setInstance(std::unique_ptr<GameProxy> proxy) {
  // The old bridge goes first: the desktop stand-in joins its thread.
  proxySlot().reset();
  proxySlot() = proxy ? std::move(proxy) : std::make_unique<DesktopGameProxy>();
}

void GameProxy::Exit(std::shared_ptr<ExitCallBack> callback) {
  exitCallBack_ = std::move(callback);
  startExit();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// A fresh channel stand-in: it joins its thread; answers it still posted go
// with the director's reset.
const engine::ProcessReset::Registrar kResetGameProxy("GameProxy", engine::ProcessReset::Stage::Transport,
                                                      [] { GameProxy::setInstance(nullptr); });
}  // namespace
