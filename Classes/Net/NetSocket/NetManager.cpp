/*
 * Carries request texts to the game server and passes the replies on. A text waits in queue_ until
 * sendRequestOneByOne finds nothing in flight; subThreadSend then puts it with the endpoint into a
 * one-slot mailbox and starts a detached worker. The worker empties the slot, connects, sends one
 * frame, reads one reply and hands its text to the sink or the dispatcher. The in-flight mark is
 * cleared later, when the dispatcher applies the reply and calls onRequestFinish.
 */
#include "Net/NetSocket/NetManager.h"

#include <chrono>
#include <memory>
#include <new>
#include <thread>

#include "App/Log.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/SocketRequest.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/UserDefault.h"

NetManagerLock g_netManagerLock;

NetManager* NetManager::getInstance() {
  static NetManager* instance = [] {
    auto* m = new NetManager();
    m->loadFrameSettings();
    return m;
  }();
  return instance;
}

void NetManager::loadFrameSettings() {
  // Stored as 32-bit integers; the bit patterns are what count.
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  Frame::Keys keys;
  // The casts keep all 32 bits in both directions: a key of 0xFFFFFFFF is stored as -1 and comes
  // back unchanged.
  keys.requestKey = static_cast<uint32_t>(
      settings->getIntegerForKey(kFrameKeySetting, static_cast<int>(Frame::kDefaultRequestKey)));
  keys.checkMask = static_cast<uint32_t>(
      settings->getIntegerForKey(kFrameCheckMaskSetting, static_cast<int>(Frame::kDefaultCheckMask)));
  const int maxBytes =
      settings->getIntegerForKey(kFrameMaxBytesSetting, static_cast<int>(Frame::kDefaultMaxBytes));
  // The comparison is made on the signed value, so a negative setting falls back to the default
  // instead of becoming a huge bound. 16 is accepted, 15 is not.
  keys.maxBytes = maxBytes >= 16 ? static_cast<uint32_t>(maxBytes) : Frame::kDefaultMaxBytes;
  setFrameKeys(keys);
}

void NetManager::send(const char* text) {
  if (text == nullptr || text[0] == '\0') {
    Log::autoLog("NetManager: socket send buffer is null!!!!");
    return;
  }
  pushQueue(text);
}

void NetManager::pushQueue(const std::string& text) { queue_.push_back(text); }

void NetManager::sendRequestOneByOne() {
  // The mark is set before the worker starts, so another call in the same frame sends nothing
  // more.
  if (inFlight_ || queue_.empty()) return;
  inFlight_ = true;
  // The pointer belongs to the front element. setSharedBuffer copies the text before it returns,
  // which is why the pop must come after this call.
  subThreadSend(queue_.front().c_str());
  queue_.pop_front();
}

void NetManager::forceSend(const std::string& text) {
  if (text.empty()) return;
  // inFlight_ is left as it is, so this worker may run beside the one for a queued request.
  subThreadSend(text.c_str());
}

void NetManager::subThreadSend(const char* text) {
  setSharedBuffer(text);
  startWorker();
}

void NetManager::startWorker() {
  // Counted before the thread exists; counting inside it would let waitForWorkers see zero for a
  // worker that has not begun yet.
  activeWorkers_.fetch_add(1);
  std::thread([this] {
    privateSend();
    activeWorkers_.fetch_sub(1);
  }).detach();
}

void NetManager::setSharedBuffer(const char* text) {
  std::unique_lock<std::mutex> lock(g_netManagerLock.mutex);
  // Blocks the calling thread until the previous worker has taken its text, so two quick sends
  // cannot overwrite each other. Each fill must be followed by one startWorker: without a worker
  // to empty the slot, the next call would wait forever.
  g_netManagerLock.changed.wait(lock, [] { return !g_netManagerLock.full; });
  g_netManagerLock.full = true;
  sharedBuffer_ = text;
  // The endpoint travels with the text, so a worker never reads what the
  // main thread may be writing.
  sharedHost_ = serverHost_;
  sharedPort_ = serverPort_;
}

void NetManager::setFrameKeys(const Frame::Keys& keys) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  keys_ = keys;
}

Frame::Keys NetManager::getFrameKeys() const {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  return keys_;
}

void NetManager::setReplySink(ReplySink sink) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  sink_ = std::move(sink);
}

void NetManager::reset() {
  // (4 + 5 + 1) * 1000 = 10000 ms: both time-outs and one second to spare. When it runs out, the
  // reset goes on with a log line.
  const int limitMs = (kSendTimeoutSeconds + kReceiveTimeoutSeconds + 1) * 1000;
  if (!waitForWorkers(limitMs))
    Log::autoLog("NetManager::reset: %d workers still running", activeWorkerCount());
  queue_.clear();
  inFlight_ = false;
  serverHost_.clear();
  serverPort_ = 0;
  setReplySink(nullptr);
  // The settings store is put back after the transport, so reading it here
  // would keep the last test's keys: the keys of a fresh process, whose
  // store holds none, are the defaults.
  setFrameKeys(Frame::Keys{});
}

bool NetManager::waitForWorkers(int timeoutMs) const {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (activeWorkers_.load() > 0) {
    // The count is tested before the clock, so workers that have ended give true even past the
    // deadline. A time-out of 0 is a single check.
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int NetManager::encryptMessage(const char* data, size_t length, std::vector<uint8_t>* frame,
                               uint32_t key) const {
  // The mask is read from the settings here while the key comes from the caller. A setFrameKeys
  // between the two reads would mix old and new, hence the rule to set keys only with no request
  // in flight.
  uint32_t mask = getFrameKeys().checkMask;
  if (!Frame::buildRequest(std::string_view(data, length), key, mask, frame)) return -1;
  return 0;
}

int NetManager::decryptMessage(uint8_t* block, size_t blockLength, std::string* text, uint32_t textLength) {
  return Frame::decodeReplyBlock(block, blockLength, textLength, text);
}

void NetManager::privateSend() {
  std::string text;
  std::string host;
  int port = 0;
  {
    // Copies everything out and frees the slot before any network call, so the main thread waits
    // for a few string copies and not for the connection.
    std::lock_guard<std::mutex> lock(g_netManagerLock.mutex);
    text = sharedBuffer_;
    host = sharedHost_;
    port = sharedPort_;
    g_netManagerLock.full = false;
  }
  g_netManagerLock.changed.notify_all();
  const Frame::Keys keys = getFrameKeys();

  std::unique_ptr<SocketRequest> request(new (std::nothrow) SocketRequest());
  if (!request) {
    Log::autoLog("out of memory!!!");
    return;
  }
  if (!request->sr_connect_by_host(host, port)) {
    Log::autoLog("NetManager connect failed!");
    return;
  }
  if (!request->sr_set_send_timeout(kSendTimeoutSeconds)) {
    Log::autoLog("warning: NetManager set send timeout failed!!!!!!!");
  }
  Log::autoLog("char size:%lu, unsigned char size:%lu", static_cast<unsigned long>(sizeof(char)),
               static_cast<unsigned long>(sizeof(unsigned char)));
  Log::autoLog("send value:%s", Frame::redactSecrets(text).c_str());

  std::vector<uint8_t> frame;
  if (encryptMessage(text.data(), text.size(), &frame, keys.requestKey) != 0) {
    Log::autoLog("encrypt buffer failed!");
    return;
  }
  Log::autoLog("send header len:%d", static_cast<int>(frame.size()));
  if (!request->sr_send(frame.data(), frame.size())) {
    request->sr_close();
    Log::autoLog("NetManager send failed!");
    return;
  }
  if (!request->sr_set_rec_timeout(kReceiveTimeoutSeconds)) {
    Log::autoLog("warning: NetManager set receive timeout failed!!!!!!!");
  }
  // Ownership moves to receive, which wraps the raw pointer again at once. The early returns above
  // leave it to the unique_ptr here.
  receive(request.release());
}

void NetManager::receive(SocketRequest* raw) {
  std::unique_ptr<SocketRequest> request(raw);
  const uint32_t maxBytes = getFrameKeys().maxBytes;
  uint8_t header[Frame::kReplyHeaderSize];
  // The header may arrive in pieces; a short read is a closed connection.
  if (request->sr_recv_all(header, sizeof header) < sizeof header) {
    Log::autoLog("Connection closed, header\n");
    request->sr_close();
    return;
  }
  Frame::ReplyHeader parsed;
  Frame::Error error = Frame::parseReplyHeader(header, maxBytes, &parsed);
  if (error != Frame::Error::None) {
    // A length that cannot hold key and check word, or one beyond the bound,
    // is treated like a missing header: nothing is allocated or handed on.
    Log::autoLog("Connection closed, header\n");
    Log::autoLog("NetManager: reply header rejected (%s): len %u, uncompress len %u", Frame::errorName(error),
                 parsed.length, parsed.textLength);
    request->sr_close();
    return;
  }
  // The announced length counts 4 bytes more than the block that follows: 20 means 16 bytes to
  // read. Lengths too small for the subtraction were rejected above.
  const size_t blockLength = parsed.length - 4;
  std::vector<uint8_t> block(blockLength + 1, 0);  // + 1: terminator
  size_t got = 0;
  // TCP may deliver the block in pieces: 1000 bytes can come as 600 and then 400, each read asking
  // for just the rest. Zero or a negative result ends the loop early.
  while (got < blockLength) {
    long n = request->sr_recv(block.data() + got, blockLength - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
    Log::autoLog("header buffer len:%d, uncompress buffer len:%d, recv len:%ld",
                 static_cast<int>(blockLength), static_cast<int>(parsed.textLength), n);
  }
  std::string text;
  // Passes the bytes received, not the announced size, so the zero filling after a cut-off block
  // is not taken for data. A failed decode is handed on as an empty text, which the dispatcher
  // logs and drops.
  int length = decryptMessage(block.data(), got, &text, parsed.textLength);
  Log::autoLog("real dataLen:%d", length);
  Log::autoLog("buffer:--%s--, len:%zu", Frame::redactSecrets(text).c_str(), text.size());
  notifyMainThread(std::move(text));
  request->sr_close();
}

void NetManager::notifyMainThread(std::string text) {
  ReplySink sink;
  {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    // A copy is called, outside the lock, so a sink may itself call setReplySink without a
    // deadlock, and replacing it does not destroy one that is running. This still runs on the
    // worker thread; the text pointer is valid only during the call.
    sink = sink_;
  }
  if (sink) {
    sink(text.c_str());
  } else {
    NetHandlerManager::getInstance()->activeHanlder(std::move(text));
  }
}

// Besides reset, this alone clears the mark. A worker that fails does not, so the queue stays held
// until a reply is applied, for example the one to a forceSend retry.
void NetManager::onRequestFinish() { inFlight_ = false; }

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetNetManager("NetManager", engine::ProcessReset::Stage::Transport,
                                                       [] { NetManager::getInstance()->reset(); });
}  // namespace
