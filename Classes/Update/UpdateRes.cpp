/*
 * Builds the updater from the stored settings and passes its error, progress and success reports
 * on to the delegate. start() has to come before checkUpdate(), which until then just returns
 * false.
 */
#include "Update/UpdateRes.h"

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Update/AssetsManager.h"
#include "Update/UpdateSettings.h"

UpdateRes* UpdateRes::create() { return engine::finishCreate(new UpdateRes(), &UpdateRes::init); }

void UpdateRes::start() {
  if (manager_ != nullptr) return;
  std::string storage = GlobalFunc::getStoragePath();
  if (storage.empty() || storage.back() != '/') storage += "/";
  Log::autoLog("writeablePath:%s", storage.c_str());
  const UpdateSettings settings = UpdateSettings::load();
  // The lambdas read delegate_ when a report arrives, so the delegate may also be set after
  // start(). They capture this, which holds as long as the updater stays a child of this node.
  manager_ = AssetsManager::create(
      settings.packageUrl, settings.versionFileUrl(), storage,
      [this](int code) {
        if (delegate_) delegate_->onError(code);
      },
      [this](int percent) {
        if (delegate_) delegate_->onProgress(percent);
      },
      [this] {
        if (delegate_) delegate_->onSuccess();
      });
  manager_->setPartVersionFileUrl(settings.partVersionFileUrl());
  manager_->setPartPackageUrl(settings.packageUrl);
  manager_->setConnectionTimeout(settings.connectTimeoutSeconds);
  manager_->setLimits(settings.limits);
  manager_->setLowSpeedSeconds(settings.lowSpeedSeconds);
  addChild(manager_);
}

bool UpdateRes::checkUpdate() {
  if (manager_ == nullptr) return false;
  const bool newer = manager_->checkPartUpdate();
  if (newer) manager_->update();
  return newer;
}
