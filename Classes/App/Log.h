// The game's one diagnostic logging call. Lines go to the system log (tag
// "velto", debug priority) and to the engine's debug console. Keeps no state;
// safe from the main thread and the network workers alike.
#pragma once

class Log {
 public:
  // printf-style. At most 8188 characters of formatted text are kept, then
  // "\n" is appended. The result reaches the sinks as data only.
  static void autoLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // The same under another system-log tag (the channel SDK's entry points
  // write under "JniSDK").
  static void tagLog(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

  static constexpr int kBufferSize = 8192;
  static constexpr int kMaxText = 8188;
};
