#include "engine/base/Utf8.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace utf8 {

size_t next(std::string_view text, size_t pos, uint32_t* codepoint) {
  utf8proc_int32_t cp = -1;
  const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                              static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
  if (n <= 0 || cp < 0) {
    *codepoint = kReplacement;
    return 0;
  }
  *codepoint = static_cast<uint32_t>(cp);
  return static_cast<size_t>(n);
}

std::string encode(const std::vector<uint32_t>& codepoints) {
  std::string out;
  out.reserve(codepoints.size() * 3);
  utf8proc_uint8_t bytes[4];
  for (uint32_t cp : codepoints) {
    auto c = static_cast<utf8proc_int32_t>(cp);
    if (cp > 0x10FFFF || !utf8proc_codepoint_valid(c)) c = static_cast<utf8proc_int32_t>(kReplacement);
    utf8proc_ssize_t n = utf8proc_encode_char(c, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  }
  return out;
}

namespace {

// Calls `f(codepoint, byteOffset)` for every character; an invalid byte is
// one U+FFFD. Stops early when `f` returns false.
template <typename F>
void forEach(std::string_view text, F f) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = kReplacement;
    const size_t n = next(text, i, &cp);
    if (!f(cp, i, n != 0)) return;
    i += n == 0 ? 1 : n;
  }
}

}  // namespace

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Byte length of the well-formed character at `p` (a byte of 0x80 or more),
// or 0: the table of well-formed byte sequences of the Unicode standard,
// which is what the decoder accepts (no overlong form, no surrogate,
// nothing past U+10FFFF, nothing cut short). Inline rather than one
// decoder call per character: a reply's texts are mostly CJK.
size_t wellFormedLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = p[0];
  const size_t left = static_cast<size_t>(end - p);
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && isContinuation(p[1]) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !isContinuation(p[1]) || !isContinuation(p[2])) return 0;
    if (c == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (c == 0xED && p[1] > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3])) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
    if (c == 0xF4 && p[1] > 0x8F) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;  // a continuation byte, an overlong lead (C0, C1) or F5..FF
}

}  // namespace

bool isValid(std::string_view text) {
  // Runs of ASCII (most of a reply or a layout) are skipped eight bytes at a
  // time.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      const uint64_t high = word & 0x8080808080808080ull;
      if (high == 0) {
        p += 8;
        continue;
      }
      // Straight to the first byte of 0x80 or more in the word.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      p += __builtin_clzll(high) / 8;
#else
      p += __builtin_ctzll(high) / 8;
#endif
    } else if (*p < 0x80) {
      ++p;
      continue;
    }
    const size_t n = wellFormedLength(p, end);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

std::vector<uint32_t> decode(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  forEach(text, [&](uint32_t cp, size_t, bool) {
    out.push_back(cp);
    return true;
  });
  return out;
}

size_t length(std::string_view text) {
  size_t n = 0;
  forEach(text, [&](uint32_t, size_t, bool) {
    ++n;
    return true;
  });
  return n;
}

size_t prefixBytes(std::string_view text, size_t chars) {
  size_t seen = 0, end = text.size();
  forEach(text, [&](uint32_t, size_t offset, bool) {
    if (seen == chars) {
      end = offset;
      return false;
    }
    ++seen;
    return true;
  });
  return end;
}

size_t fitBytes(std::string_view text, size_t maxBytes) {
  size_t end = 0;
  forEach(text, [&](uint32_t, size_t offset, bool ok) {
    uint32_t cp = 0;
    const size_t n = ok ? next(text, offset, &cp) : 1;
    if (offset + n > maxBytes) return false;
    end = offset + n;
    return true;
  });
  return end;
}

int columns(std::string_view text) {
  int width = 0;
  forEach(text, [&](uint32_t cp, size_t, bool ok) {
    width += ok ? utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp)) : 1;
    return true;
  });
  return width;
}

long storableLength(std::string_view text, Newlines newlines) {
  long chars = 0;
  forEach(text, [&](uint32_t cp, size_t, bool ok) {
    const bool allowed = ok && (!isControl(cp) || (cp == '\n' && newlines == Newlines::Allowed));
    if (!allowed) {
      chars = -1;
      return false;
    }
    ++chars;
    return true;
  });
  return chars;
}

std::string shownText(std::string_view text, size_t maxChars, Newlines newlines) {
  std::string out;
  out.reserve(std::min(text.size(), maxChars * 4));
  size_t chars = 0;
  forEach(text, [&](uint32_t cp, size_t offset, bool ok) {
    if (chars == maxChars) return false;
    if (ok && isControl(cp) && !(cp == '\n' && newlines == Newlines::Allowed)) return true;
    if (ok) {
      uint32_t unused = 0;
      out.append(text.substr(offset, next(text, offset, &unused)));
    } else {
      out.append("\xEF\xBF\xBD");  // U+FFFD
    }
    ++chars;
    return true;
  });
  return out;
}

}  // namespace utf8
}  // namespace engine
