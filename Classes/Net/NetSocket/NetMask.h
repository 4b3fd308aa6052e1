// The loading overlay shown while a request is out, and the copy of the last
// request built, resent by the overlay's retry button. Main thread only.
#pragma once

#include <json/value.h>

#include <memory>

#include "Net/NetSocket/NetUi.h"

class NetMask {
 public:
  static NetMask* getInstance();

  // Replaces the copy kept for a retry.
  void saveSendBuffer(const Json::Value& request);
  const Json::Value& getSendBuffer() const { return sendBuffer_; }
  // Shows an overlay on the running scene unless one is shown.
  void addMask();
  // Removes the shown overlay, if any.
  void removeMask();
  // Restarts the overlay's animation and resends the saved request at once.
  void retry();
  bool isMaskShown() const { return overlay_ != nullptr; }

 private:
  NetMask() = default;
  std::unique_ptr<NetLoadingOverlay> overlay_;
  Json::Value sendBuffer_;
};
