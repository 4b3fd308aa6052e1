#include "App/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "engine/base/Console.h"

void Log::autoLog(const char* format, ...) {
  char buffer[kBufferSize];
  va_list args;
  va_start(args, format);
  // vsnprintf writes at most size-1 characters, so kMaxText + 1 keeps 8188.
  int n = std::vsnprintf(buffer, kMaxText + 1, format, args);
  va_end(args);
  size_t len = n < 0 ? 0 : (n > kMaxText ? kMaxText : static_cast<size_t>(n));
  buffer[len] = '\n';
  buffer[len + 1] = '\0';
  std::string_view text(buffer, len + 1);
  engine::systemLog("velto", text);
  engine::consoleWrite(text);
}
