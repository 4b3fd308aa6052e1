/*
 * Sends log lines to the system log and to registered console listeners. log() formats into a
 * fixed buffer and passes the same text to systemLog and then consoleWrite; LogCapture is a
 * listener that stores what it receives. The listener list and stderr have separate mutexes, while
 * the mute and syslog switches are atomics read without a lock.
 */
#include "engine/base/Console.h"

#include <syslog.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Listeners {
  std::mutex mutex;
  std::vector<std::pair<int, ConsoleListener>> list;
  int nextId = 1;
};

Listeners& listeners() {
  static Listeners* l = new Listeners();  // never destroyed: usable at exit
  return *l;
}

std::atomic<bool> g_muted{false};
std::atomic<bool> g_syslog{false};
std::mutex g_stderrMutex;

}  // namespace

int addConsoleListener(ConsoleListener listener) {
  auto& l = listeners();
  std::lock_guard<std::mutex> lock(l.mutex);
  int id = l.nextId++;
  l.list.emplace_back(id, std::move(listener));
  return id;
}

// An unknown id is ignored. Once this returns, the removed listener is not running on another
// thread, because consoleWrite calls listeners under the same mutex.
void removeConsoleListener(int id) {
  auto& l = listeners();
  std::lock_guard<std::mutex> lock(l.mutex);
  for (auto it = l.list.begin(); it != l.list.end(); ++it) {
    if (it->first == id) {
      l.list.erase(it);
      return;
    }
  }
}

void consoleWrite(std::string_view line) {
  auto& l = listeners();
  // The lock is held while listeners run, so a listener must not log, write to the console, or add
  // or remove listeners: the mutex is not recursive.
  std::lock_guard<std::mutex> lock(l.mutex);
  for (auto& entry : l.list) entry.second(line);
}

void systemLog(const char* tag, std::string_view text) {
  // Comes before the mute test, so muting silences stderr but not syslog. The explicit length is
  // needed because a string_view need not end in a null character.
  if (g_syslog.load()) {
    syslog(LOG_DEBUG, "%s: %.*s", tag, static_cast<int>(text.size()), text.data());
  }
  if (g_muted.load()) return;
  std::lock_guard<std::mutex> lock(g_stderrMutex);
  // One write per line so lines from different threads do not interleave.
  std::string out;
  out.reserve(text.size() + 16);
  out.append("D/").append(tag).append(": ").append(text);
  if (out.empty() || out.back() != '\n') out.push_back('\n');
  size_t done = 0;
  // write may accept just part of the data, so the loop continues from where it stopped. On an
  // error the rest of the line is dropped.
  while (done < out.size()) {
    ssize_t n = ::write(STDERR_FILENO, out.data() + done, out.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

void setSystemLogMuted(bool muted) { g_muted.store(muted); }
bool isSystemLogMuted() { return g_muted.load(); }
void setSyslogEnabled(bool enabled) { g_syslog.store(enabled); }

void log(const char* format, ...) {
  char buffer[8192];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, 8189, format, args);
  va_end(args);
  if (n < 0) n = 0;
  // vsnprintf returns the length the full text would have had, so it must be capped: for 10000
  // characters, 8188 are kept, the newline goes to index 8188 and the null to 8189, inside the
  // buffer.
  size_t len = n > 8188 ? 8188 : static_cast<size_t>(n);
  buffer[len] = '\n';
  buffer[len + 1] = '\0';
  std::string_view text(buffer, len + 1);
  systemLog("engine", text);
  consoleWrite(text);
}

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture(Mute mute) : state_(new State()), wasMuted_(isSystemLogMuted()) {
  // The listener captures the state pointer, not this, and locks it because lines can arrive from
  // any thread.
  State* s = state_;
  id_ = addConsoleListener([s](std::string_view line) {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->lines.emplace_back(line);
  });
  if (mute == Mute::Yes) setSystemLogMuted(true);
}

LogCapture::~LogCapture() {
  // The listener must go before the state is deleted, since it writes into it. Restoring the
  // earlier mute setting lets captures nest if they end in reverse order.
  removeConsoleListener(id_);
  setSystemLogMuted(wasMuted_);
  delete state_;
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::count(std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  size_t n = 0;
  for (const auto& line : state_->lines) {
    if (line.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine
