// What the updater reports to its screen (UIUpdate), always on the main
// thread: an error code, the download's progress in percent, and success
// (the package is unpacked and its version stored).
#pragma once

class AssetsManagerDelegate {
 public:
  virtual ~AssetsManagerDelegate() = default;
  virtual void onError(int errorCode) = 0;
  virtual void onProgress(int percent) = 0;
  virtual void onSuccess() = 0;
};
