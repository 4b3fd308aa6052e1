// The engine's log sinks: the system log (stderr, and syslog when enabled)
// and the debug console, which forwards lines to whoever listens (a debugging
// client, or a test capturing lines). Safe from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug console. Each line is delivered, in order, to every listener.
using ConsoleListener = std::function<void(std::string_view line)>;
int addConsoleListener(ConsoleListener listener);  // returns an id for removal
void removeConsoleListener(int id);
void consoleWrite(std::string_view line);

// System log at debug priority under `tag`. The text is written as data,
// never interpreted as a format.
void systemLog(const char* tag, std::string_view text);
// Muting the system log keeps test output readable; the console still
// receives every line.
void setSystemLogMuted(bool muted);
bool isSystemLogMuted();
// Also forward system-log lines to syslog(3) (off by default; the host sets
// it from the "--syslog" option or the VELTO_SYSLOG environment variable).
void setSyslogEnabled(bool enabled);

// Engine's own diagnostic lines (tag "engine"): printf-style, cut at 8188
// characters, newline appended, then written to both sinks.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Collects console lines while alive; mutes the system log unless asked
// not to. Used by tests to silence and assert on expected log lines.
class LogCapture {
 public:
  enum class Mute { Yes, No };
  explicit LogCapture(Mute mute = Mute::Yes);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  // True when any captured line contains `fragment`.
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clear();

 private:
  struct State;
  State* state_;
  int id_;
  bool wasMuted_;
};

}  // namespace engine
