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
  // Eight bytes at a time: the key repeats every four bytes, so a word that
  // starts at a multiple of eight meets the key from its first byte.
  const uint8_t pattern[8] = {key[0], key[1], key[2], key[3], key[0], key[1], key[2], key[3]};
  uint64_t word8;
  std::memcpy(&word8, pattern, 8);
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    w ^= word8;
    std::memcpy(data + i, &w, 8);
  }
  for (; i < length; ++i) data[i] ^= key[i & 3u];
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

// One zlib stream of each kind per thread, reset between uses: a stream's
// state (some 270 KB for deflate) is allocated once per thread, not once per
// frame. The output is byte for byte what compress() and uncompress() give.
class ZStream {
 public:
  enum class Kind { Deflate, Inflate };
  explicit ZStream(Kind kind) : kind_(kind) {}
  ~ZStream() { end(); }
  ZStream(const ZStream&) = delete;
  ZStream& operator=(const ZStream&) = delete;

  // The stream, ready for a new text; null when zlib cannot set it up.
  z_stream* begin() {
    if (ready_) {
      const int rc = kind_ == Kind::Deflate ? deflateReset(&zs_) : inflateReset(&zs_);
      if (rc == Z_OK) return &zs_;
      end();
    }
    const int rc = kind_ == Kind::Deflate ? deflateInit(&zs_, Z_DEFAULT_COMPRESSION) : inflateInit(&zs_);
    if (rc != Z_OK) return nullptr;
    ready_ = true;
    return &zs_;
  }

 private:
  void end() {
    if (!ready_) return;
    if (kind_ == Kind::Deflate) {
      deflateEnd(&zs_);
    } else {
      inflateEnd(&zs_);
    }
    zs_ = z_stream{};
    ready_ = false;
  }

  Kind kind_;
  z_stream zs_{};
  bool ready_ = false;
};

z_stream* threadDeflate() {
  thread_local ZStream stream(ZStream::Kind::Deflate);
  return stream.begin();
}

z_stream* threadInflate() {
  thread_local ZStream stream(ZStream::Kind::Inflate);
  return stream.begin();
}

// zlib counts in uInt: long buffers go in and come out in pieces.
constexpr size_t kZlibPiece = size_t{1} << 30;

uInt piece(size_t left) { return static_cast<uInt>(left < kZlibPiece ? left : kZlibPiece); }

// Compresses `text` into `frame` starting at `offset`; returns the
// compressed size or -1.
long compressInto(std::string_view text, size_t offset, std::vector<uint8_t>* frame) {
  const size_t capacity = compressCapacity(text.size());
  z_stream* zs = threadDeflate();
  if (zs == nullptr) {
    frame->clear();
    return -1;
  }
  frame->resize(offset + capacity + 1);
  zs->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs->next_out = frame->data() + offset;
  size_t inLeft = text.size();
  size_t outLeft = capacity;
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs->avail_in = piece(inLeft);
    zs->avail_out = piece(outLeft);
    const uInt inGiven = zs->avail_in, outGiven = zs->avail_out;
    rc = deflate(zs, inLeft > inGiven ? Z_NO_FLUSH : Z_FINISH);
    inLeft -= inGiven - zs->avail_in;
    outLeft -= outGiven - zs->avail_out;
    if (rc == Z_OK && outLeft == 0) rc = Z_BUF_ERROR;
  }
  if (rc != Z_STREAM_END) {
    frame->clear();
    return -1;
  }
  const size_t written = capacity - outLeft;
  frame->resize(offset + written);
  return static_cast<long>(written);
}

// Inflates the zlib data `payload` into `out` (room for `limit` bytes) in
// one call, as uncompress() does, through the thread's stream. The decoded
// length, or -1 when the data is corrupt, cut short, or longer than `limit`.
long inflateInto(uint8_t* payload, size_t length, char* out, size_t limit) {
  z_stream* zs = threadInflate();
  if (zs == nullptr) return -1;
  zs->next_in = payload;
  zs->next_out = reinterpret_cast<Bytef*>(out);
  size_t inLeft = length, outLeft = limit;
  for (;;) {
    zs->avail_in = piece(inLeft);
    zs->avail_out = piece(outLeft);
    const uInt inGiven = zs->avail_in, outGiven = zs->avail_out;
    // Z_FINISH when everything is given: the stream keeps no window copy.
    const bool all = inGiven == inLeft && outGiven == outLeft;
    const int rc = inflate(zs, all ? Z_FINISH : Z_NO_FLUSH);
    inLeft -= inGiven - zs->avail_in;
    outLeft -= outGiven - zs->avail_out;
    // Bytes after the end of the stream are ignored, as uncompress() does.
    if (rc == Z_STREAM_END) return static_cast<long>(limit - outLeft);
    if (rc != Z_OK && rc != Z_BUF_ERROR) return -1;
    // Out of input, or out of room while more text follows.
    if (inLeft == 0 || outLeft == 0 || (rc == Z_BUF_ERROR && all)) return -1;
  }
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

int decodeReplyBlock(uint8_t* block, size_t blockLength, uint32_t textLength, std::string* text) {
  if (blockLength < 8 || textLength > static_cast<uint32_t>(INT32_MAX)) {
    text->clear();
    return -1;
  }
  // The bytes are written by inflate: a string that already has the room is
  // not filled first.
  if (text->size() < textLength) text->resize(textLength);
  scramble(block + 8, blockLength - 8, block);
  const long n = inflateInto(block + 8, blockLength - 8, text->data(), textLength);
  if (n < 0) {
    text->clear();
    return -1;
  }
  text->resize(static_cast<size_t>(n));
  return static_cast<int>(n);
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
