// The game-server transport: a queue of request texts sent one at a time,
// each on its own short TCP connection by a detached worker thread, which
// hands the reply text to the reply dispatcher (NetHandlerManager).
// Main thread: send, sendRequestOneByOne, forceSend, onRequestFinish, the
// host/port and frame settings. Workers: privateSend, receive,
// notifyMainThread. Process-wide singleton, never destroyed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Net/NetSocket/Frame.h"

class SocketRequest;

// One-slot mailbox between the main thread (which fills it in
// setSharedBuffer) and the next worker (which empties it).
struct NetManagerLock {
  std::mutex mutex;
  std::condition_variable changed;
  bool full = false;
};
extern NetManagerLock g_netManagerLock;

class NetManager {
 public:
  static NetManager* getInstance();

  // Queues a copy of `text`; an empty or null text is logged and dropped.
  void send(const char* text);
  void pushQueue(const std::string& text);
  // Starts the front request when none is in flight. Called once per frame
  // by the reply dispatcher.
  void sendRequestOneByOne();
  // Starts a worker for `text` at once, ignoring queue and in-flight flag
  // (the loading overlay's retry).
  void forceSend(const std::string& text);
  void subThreadSend(const char* text);
  void setSharedBuffer(const char* text);
  void privateSend();
  void receive(SocketRequest* request);
  void notifyMainThread(std::string text);
  void onRequestFinish();

  // Builds a request frame of `length` bytes of text. Returns 0, or -1 when
  // compression fails.
  int encryptMessage(const char* data, size_t length, std::vector<uint8_t>* frame, uint32_t key) const;
  // Decodes the block after an 8-byte reply header, in place (the block is
  // consumed). Returns the text length or -1 (then `text` is empty).
  static int decryptMessage(uint8_t* block, size_t blockLength, std::string* text, uint32_t textLength);

  void setServerHost(const std::string& host) { serverHost_ = host; }
  const std::string& getServerHost() const { return serverHost_; }
  void setServerPort(int port) { serverPort_ = port; }
  int getServerPort() const { return serverPort_; }
  // Scrambler key, check mask and length bound: read from the settings
  // store at creation (the keys below; their defaults are the constants
  // shared with the game server). Set while no request is in flight.
  void setFrameKeys(const Frame::Keys& keys);
  void loadFrameSettings();
  static constexpr const char* kFrameKeySetting = "net_frame_key";
  static constexpr const char* kFrameCheckMaskSetting = "net_frame_check_mask";
  static constexpr const char* kFrameMaxBytesSetting = "net_frame_max_bytes";
  Frame::Keys getFrameKeys() const;

  bool isRequestInFlight() const { return inFlight_; }
  size_t queuedRequestCount() const { return queue_.size(); }
  // Workers still running (they end by themselves within the time-outs).
  int activeWorkerCount() const { return activeWorkers_.load(); }
  // Waits up to `timeoutMs` for every worker to end; true when none is left.
  bool waitForWorkers(int timeoutMs) const;

  // Where decoded replies go; the default is NetHandlerManager::activeHanlder.
  // Tests and tools may redirect it. Called on worker threads.
  using ReplySink = std::function<void(const char* text)>;
  void setReplySink(ReplySink sink);

  // Back to the state at creation: waits for running workers (they end
  // within the time-outs), then empties the queue, the in-flight flag, the
  // endpoint and the reply redirect, and reads the frame settings again.
  void reset();

  static constexpr int kSendTimeoutSeconds = 4;
  static constexpr int kReceiveTimeoutSeconds = 5;

 private:
  NetManager() = default;
  void startWorker();

  std::string sharedBuffer_;
  std::string sharedHost_;  // endpoint handed over with the text
  int sharedPort_ = 0;
  int serverPort_ = 0;
  std::string serverHost_;
  std::deque<std::string> queue_;
  bool inFlight_ = false;

  mutable std::mutex settingsMutex_;  // frame keys and sink, read by workers
  Frame::Keys keys_;
  ReplySink sink_;
  std::atomic<int> activeWorkers_{0};
};
