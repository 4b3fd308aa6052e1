// UTF-8 text: the one decoder of the program (engine widgets, the servers'
// text rules, the tools), built on utf8proc. Decoding validates: overlong
// forms, surrogates, code points past U+10FFFF and cut sequences are
// invalid. Where invalid bytes must still be shown or counted (a label, a
// text field), each invalid byte is one U+FFFD. Stateless; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace utf8 {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the character at byte `pos` of `text` into `*codepoint`; returns
// its byte length, or 0 when the bytes there are not valid UTF-8 (then
// `*codepoint` is U+FFFD and the caller skips one byte).
size_t next(std::string_view text, size_t pos, uint32_t* codepoint);

bool isValid(std::string_view text);

// Code points of `text`; an invalid byte is one U+FFFD.
std::vector<uint32_t> decode(std::string_view text);
// UTF-8 of code points; one that is not a character (a surrogate, past
// U+10FFFF) becomes U+FFFD.
std::string encode(const std::vector<uint32_t>& codepoints);
// Characters of `text` as decode() counts them.
size_t length(std::string_view text);
// Byte length of the first `chars` characters (as decode() counts them).
size_t prefixBytes(std::string_view text, size_t chars);
// The longest prefix of `text` made of whole characters within `maxBytes`
// bytes (for cutting valid text short).
size_t fitBytes(std::string_view text, size_t maxBytes);
// Terminal columns of `text` (East Asian wide characters take two, an
// invalid byte one).
int columns(std::string_view text);

// Whether a character is a control character (C0, DEL or C1).
inline bool isControl(uint32_t codepoint) {
  return codepoint < 0x20 || (codepoint >= 0x7F && codepoint <= 0x9F);
}

enum class Newlines { Refused, Allowed };
// The characters of text that a player may have stored and shown to others
// (a name, a nickname, a chat message): valid UTF-8 without control
// characters (a newline only when allowed). -1 when the text is not that.
long storableLength(std::string_view text, Newlines newlines = Newlines::Refused);

// Text from outside (another player's name or message) made fit to show:
// each invalid byte becomes U+FFFD, control characters are dropped (a
// newline is kept when allowed), and the result ends after at most
// `maxChars` characters.
std::string shownText(std::string_view text, size_t maxChars, Newlines newlines = Newlines::Refused);

}  // namespace utf8
}  // namespace engine
