// Wires the updater to the update screen: creates the AssetsManager (a
// child of this node) with the content server's URLs and limits from the
// settings (UpdateSettings) and the storage root, forwards its three
// reports to the screen, and runs the check. Owned by the update screen,
// which is also its delegate. Main thread only.
#pragma once

#include "Update/AssetsManagerDelegate.h"
#include "engine/core/Node.h"

class AssetsManager;

class UpdateRes : public engine::Node {
 public:
  static UpdateRes* create();

  // Non-owning; the screen owns this node, so it outlives every report.
  void setDelegate(AssetsManagerDelegate* delegate) { delegate_ = delegate; }
  // Creates the updater; call once, before checkUpdate.
  void start();
  // Checks for a newer package and, when there is one, starts downloading
  // it. Returns whether there was one.
  bool checkUpdate();

  AssetsManager* getAssetsManager() const { return manager_; }

 private:
  AssetsManager* manager_ = nullptr;  // child
  AssetsManagerDelegate* delegate_ = nullptr;
};
