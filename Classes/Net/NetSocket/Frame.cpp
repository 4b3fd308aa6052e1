#include "Net/NetSocket/Frame.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

namespace Frame {

void putBigEndian(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

uint32_t getBigEndian(const uint8_t* in) {
  return (static_cast<uint32_t>(in[0]) << 24) | (static_cast<uint32_t>(in[1]) << 16) |
         (static_cast<uint32_t>(in[2]) << 8) | static_cast<uint32_t>(in[3]);
}

void keyBytes(uint32_t key, uint8_t out[4]) { putBigEndian(out, key); }

void scramble(uint8_t* data, size_t length, const uint8_t key[4]) {
  for (size_t i = 0; i < length; ++i) data[i] ^= key[i & 3u];
}

size_t compressCapacity(size_t textLength) {
  return static_cast<size_t>(std::floor(static_cast<double>(textLength) * 1.001 + 12.0));
}

namespace {

uint32_t crcOf(std::string_view text) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // crc32 takes a uInt length; feed long texts in pieces.
  const auto* p = reinterpret_cast<const Bytef*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
    crc = crc32(crc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

// Compresses `text` into `frame` starting at `offset`; returns the
// compressed size or -1.
long compressInto(std::string_view text, size_t offset, std::vector<uint8_t>* frame) {
  size_t capacity = compressCapacity(text.size());
  frame->assign(offset + capacity + 1, 0);
  uLongf destLength = capacity;
  int rc = compress(frame->data() + offset, &destLength, reinterpret_cast<const Bytef*>(text.data()),
                    static_cast<uLong>(text.size()));
  if (rc != Z_OK) {
    frame->clear();
    return -1;
  }
  frame->resize(offset + destLength);
  return static_cast<long>(destLength);
}

}  // namespace

bool buildRequest(std::string_view text, uint32_t key, uint32_t checkMask, std::vector<uint8_t>* frame) {
  long n = compressInto(text, kRequestHeaderSize, frame);
  if (n < 0) return false;
  uint8_t k[4];
  keyBytes(key, k);
  uint8_t* out = frame->data();
  putBigEndian(out, static_cast<uint32_t>(n + 8));
  std::memcpy(out + 4, k, 4);
  putBigEndian(out + 8, crcOf(text) ^ checkMask);
  scramble(out + kRequestHeaderSize, static_cast<size_t>(n), k);
  return true;
}

bool buildReply(std::string_view text, uint32_t key, uint32_t checkMask, std::vector<uint8_t>* frame) {
  if (text.size() > UINT32_MAX) return false;
  long m = compressInto(text, kReplyFrameHeaderSize, frame);
  if (m < 0) return false;
  uint8_t k[4];
  keyBytes(key, k);
  uint8_t* out = frame->data();
  putBigEndian(out, static_cast<uint32_t>(m + 12));
  putBigEndian(out + 4, static_cast<uint32_t>(text.size()));
  std::memcpy(out + 8, k, 4);
  putBigEndian(out + 12, crcOf(text) ^ checkMask);
  scramble(out + kReplyFrameHeaderSize, static_cast<size_t>(m), k);
  return true;
}

const char* errorName(Error error) {
  switch (error) {
    case Error::None:
      return "none";
    case Error::TooShort:
      return "length below the frame header";
    case Error::TooLong:
      return "length beyond the bound";
    case Error::BadCheckWord:
      return "check word mismatch";
    case Error::BadPayload:
      return "payload does not decompress";
  }
  return "unknown";
}

Error parseReplyHeader(const uint8_t header[kReplyHeaderSize], uint32_t maxBytes, ReplyHeader* out) {
  out->length = getBigEndian(header);
  out->textLength = getBigEndian(header + 4);
  if (out->length < 12) return Error::TooShort;
  if (out->length - 4 > maxBytes || out->textLength > maxBytes) return Error::TooLong;
  return Error::None;
}

int decodeReplyBlock(const uint8_t* block, size_t blockLength, uint32_t textLength, std::string* text) {
  text->clear();
  if (blockLength < 8 || textLength > static_cast<uint32_t>(INT32_MAX)) return -1;
  std::vector<uint8_t> payload(block + 8, block + blockLength);
  scramble(payload.data(), payload.size(), block);
  // U + 1 zero-filled bytes, decompressed with a limit of U.
  std::string out(static_cast<size_t>(textLength) + 1, '\0');
  uLongf destLength = textLength;
  int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &destLength, payload.data(),
                      static_cast<uLong>(payload.size()));
  if (rc != Z_OK) return -1;
  out.resize(destLength);
  *text = std::move(out);
  return static_cast<int>(destLength);
}

Error checkRequestLength(uint32_t length, uint32_t maxBytes) {
  if (length < 8) return Error::TooShort;
  if (length > maxBytes) return Error::TooLong;
  return Error::None;
}

Error decodeRequestBody(const uint8_t* body, size_t bodyLength, uint32_t checkMask, uint32_t maxBytes,
                        std::string* text) {
  text->clear();
  if (bodyLength < 8) return Error::TooShort;
  if (bodyLength > maxBytes) return Error::TooLong;
  std::vector<uint8_t> payload(body + 8, body + bodyLength);
  scramble(payload.data(), payload.size(), body);

  // The request carries no text length: inflate in steps, never past the bound.
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return Error::BadPayload;
  zs.next_in = payload.data();
  zs.avail_in = static_cast<uInt>(payload.size());
  std::string out;
  int rc = Z_OK;
  while (rc == Z_OK) {
    size_t used = out.size();
    size_t grow = used < 4096 ? 4096 : used;
    if (used + grow > maxBytes) grow = maxBytes - used;
    if (grow == 0) {
      // At the bound: one more byte of output means the text is too long.
      char probe;
      zs.next_out = reinterpret_cast<Bytef*>(&probe);
      zs.avail_out = 1;
      rc = inflate(&zs, Z_NO_FLUSH);
      if (rc != Z_STREAM_END || zs.avail_out == 0) rc = Z_BUF_ERROR;
      break;
    }
    out.resize(used + grow);
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
    zs.avail_out = static_cast<uInt>(grow);
    rc = inflate(&zs, Z_NO_FLUSH);
    out.resize(used + grow - zs.avail_out);
  }
  bool complete = rc == Z_STREAM_END && zs.avail_in == 0;
  inflateEnd(&zs);
  if (!complete) return rc == Z_BUF_ERROR && out.size() >= maxBytes ? Error::TooLong : Error::BadPayload;
  if ((crcOf(out) ^ checkMask) != getBigEndian(body + 4)) return Error::BadCheckWord;
  *text = std::move(out);
  return Error::None;
}

namespace {

bool isSecretKey(std::string_view key) { return key == "password" || key == "token" || key == "sessionid"; }

// Index just past the closing quote of the string starting at `open`.
size_t stringEnd(std::string_view text, size_t open) {
  size_t i = open + 1;
  while (i < text.size()) {
    if (text[i] == '\\') {
      i += 2;
    } else if (text[i] == '"') {
      return i + 1;
    } else {
      ++i;
    }
  }
  return text.size();
}

size_t skipSpace(std::string_view text, size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  return i;
}

}  // namespace

std::string redactSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = stringEnd(text, i);
    std::string_view token = text.substr(i, end - i);
    out.append(token);
    i = end;
    if (token.size() < 2 || !isSecretKey(token.substr(1, token.size() - 2))) continue;
    size_t colon = skipSpace(text, i);
    if (colon >= text.size() || text[colon] != ':') continue;
    size_t value = skipSpace(text, colon + 1);
    if (value >= text.size() || text[value] != '"') continue;
    out.append(text.substr(i, value - i));
    out.append("\"***\"");
    i = stringEnd(text, value);
  }
  return out;
}

}  // namespace Frame
