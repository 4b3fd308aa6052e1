// The game server's binary frame format, shared by the client transport and
// the reference server. Pure functions, no state, safe from any thread.
//
// Request frame (client to server), all words big-endian:
//   length (n + 8) | key k0..k3 | CRC-32(text) ^ check mask | payload[n]
// Reply frame (server to client):
//   length (m + 12) | text length U | key k0..k3 | check word | payload[m]
// The payload is the zlib `compress()` output of the text, byte i XORed with
// key byte (i mod 4). Each thread keeps one zlib stream of each direction
// and resets it per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Frame {

// The two constants client and server must agree on. Both are settings
// ("net_frame_key", "net_frame_check_mask"); these are their defaults.
constexpr uint32_t kDefaultRequestKey = 0x7E3A91C5u;
constexpr uint32_t kDefaultCheckMask = 0x9D2B4F17u;
// No frame or text may announce more than this many bytes (setting
// "net_frame_max_bytes"): a corrupt or hostile length word is rejected
// instead of being allocated.
constexpr uint32_t kDefaultMaxBytes = 16u * 1024u * 1024u;

struct Keys {
  uint32_t requestKey = kDefaultRequestKey;
  uint32_t checkMask = kDefaultCheckMask;
  uint32_t maxBytes = kDefaultMaxBytes;
};

constexpr size_t kRequestHeaderSize = 12;  // length, key, check word
constexpr size_t kReplyHeaderSize = 8;     // length, text length
constexpr size_t kReplyFrameHeaderSize = 16;

void putBigEndian(uint8_t* out, uint32_t value);
uint32_t getBigEndian(const uint8_t* in);

// The four key bytes as they lie in the frame (big-endian order).
void keyBytes(uint32_t key, uint8_t out[4]);
// XORs byte i with key[i % 4]; applying it twice restores the data.
void scramble(uint8_t* data, size_t length, const uint8_t key[4]);

// zlib compression bound the client uses: floor(len * 1.001 + 12).
size_t compressCapacity(size_t textLength);

// Builds a whole request frame from `text`. False only when compression fails.
bool buildRequest(std::string_view text, uint32_t key, uint32_t checkMask, std::vector<uint8_t>* frame);
// Builds a whole reply frame; the check word is CRC-32(text) ^ checkMask.
bool buildReply(std::string_view text, uint32_t key, uint32_t checkMask, std::vector<uint8_t>* frame);

enum class Error {
  None,
  TooShort,      // length word below the fixed part of the frame
  TooLong,       // length or text length beyond the bound
  BadCheckWord,  // request check word does not match the text
  BadPayload,    // zlib data corrupt, cut short, or longer than announced
};
const char* errorName(Error error);

// Reply header (the first 8 bytes): length L and text length U. Rejects
// L < 12 and L - 4 or U beyond `maxBytes`.
struct ReplyHeader {
  uint32_t length = 0;      // L: bytes after the length word
  uint32_t textLength = 0;  // U
};
Error parseReplyHeader(const uint8_t header[kReplyHeaderSize], uint32_t maxBytes, ReplyHeader* out);

// Decodes the block that follows the reply header (key, check word,
// payload; `blockLength` bytes, normally L - 4). Returns the text length or
// -1; `text` holds the decoded text (empty on failure). A text longer than
// `textLength` fails. The payload is descrambled in place: the block is
// consumed.
int decodeReplyBlock(uint8_t* block, size_t blockLength, uint32_t textLength, std::string* text);

// Request length word check: the bytes that follow it (n + 8) must hold at
// least key and check word and stay within the bound.
Error checkRequestLength(uint32_t length, uint32_t maxBytes);
// Decodes the bytes that follow a request's length word (key, check word,
// payload), verifying the check word against `checkMask`. The text may not
// exceed `maxBytes`.
Error decodeRequestBody(const uint8_t* body, size_t bodyLength, uint32_t checkMask, uint32_t maxBytes,
                        std::string* text);

// A copy of a JSON text safe for the log: the string values of the members
// "password", "token" and "sessionid" are replaced by "***".
std::string redactSecrets(std::string_view text);

}  // namespace Frame
