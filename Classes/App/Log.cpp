/*
 * Formats a message into one stack buffer, ends it with a newline and gives the same text to the
 * system log and the engine's console.
 */
#include "App/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "engine/base/Console.h"

namespace {

void write(const char* tag, const char* format, va_list args) {
  char buffer[Log::kBufferSize];
  // vsnprintf writes at most size-1 characters, so kMaxText + 1 keeps 8188.
  int n = std::vsnprintf(buffer, Log::kMaxText + 1, format, args);
  // `vsnprintf` returns the uncut length, so 9000 is lowered to 8188; a formatting error leaves
  // just the newline.
  size_t len = n < 0 ? 0 : (n > Log::kMaxText ? Log::kMaxText : static_cast<size_t>(n));
  buffer[len] = '\n';
  buffer[len + 1] = '\0';
  std::string_view text(buffer, len + 1);
  engine::systemLog(tag, text);
  engine::consoleWrite(text);
}

}  // namespace

void Log::autoLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  write("velto", format, args);
  va_end(args);
}

void Log::tagLog(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  write(tag, format, args);
  va_end(args);
}
