#include "Net/NetSocket/Frame.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kKey = 0x11223344u;
constexpr uint32_t kMask = 0xA5A5F00Fu;

std::vector<uint8_t> requestFrame(const std::string& text) {
  std::vector<uint8_t> frame;
  EXPECT_TRUE(Frame::buildRequest(text, kKey, kMask, &frame));
  return frame;
}

std::vector<uint8_t> replyFrame(const std::string& text, uint32_t key = 0xCAFEBABEu) {
  std::vector<uint8_t> frame;
  EXPECT_TRUE(Frame::buildReply(text, key, kMask, &frame));
  return frame;
}

std::vector<uint8_t> zlibOf(const std::string& text) {
  uLongf n = compressBound(text.size());
  std::vector<uint8_t> out(n);
  compress(out.data(), &n, reinterpret_cast<const Bytef*>(text.data()), text.size());
  out.resize(n);
  return out;
}

// Decodes a whole reply frame the way the client reads it.
int decodeReply(std::vector<uint8_t> frame, std::string* text) {
  Frame::ReplyHeader header;
  if (Frame::parseReplyHeader(frame.data(), Frame::kDefaultMaxBytes, &header) != Frame::Error::None)
    return -1;
  return Frame::decodeReplyBlock(frame.data() + 8, frame.size() - 8, header.textLength, text);
}

}  // namespace

TEST(Frame, RequestLengthWordIsPayloadPlusEightAndFrameIsPayloadPlusTwelve) {
  for (const std::string& text : std::vector<std::string>{"{}", "a", std::string(5000, 'x'),
                                                          std::string("{\"action\":\"user.login\"}")}) {
    auto frame = requestFrame(text);
    size_t n = zlibOf(text).size();
    EXPECT_EQ(Frame::getBigEndian(frame.data()), n + 8) << text.size();
    EXPECT_EQ(frame.size(), n + 12) << text.size();
  }
}

TEST(Frame, RequestCarriesKeyBytesBigEndianAndScramblesPayloadByPosition) {
  const std::string text = "{\"action\":\"server.get_datetime\",\"id\":0}";
  auto frame = requestFrame(text);
  EXPECT_EQ(Frame::getBigEndian(frame.data() + 4), kKey);
  EXPECT_EQ(frame[4], 0x11);
  EXPECT_EQ(frame[7], 0x44);
  auto plain = zlibOf(text);
  ASSERT_EQ(plain.size() + 12, frame.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(frame[12 + i], plain[i] ^ frame[4 + i % 4]) << i;
  }
  // payload byte 5 is XORed with key byte 1
  EXPECT_EQ(frame[12 + 5], plain[5] ^ 0x22);
}

TEST(Frame, ScramblingTwiceRestoresTheData) {
  std::vector<uint8_t> data = zlibOf(std::string(300, 'q') + "tail");
  auto copy = data;
  uint8_t key[4];
  Frame::keyBytes(kKey, key);
  Frame::scramble(data.data(), data.size(), key);
  EXPECT_NE(data, copy);
  Frame::scramble(data.data(), data.size(), key);
  EXPECT_EQ(data, copy);
}

TEST(Frame, RequestCheckWordIsBigEndianCrcXorMask) {
  const std::string text = "{\"id\":0}";
  auto frame = requestFrame(text);
  uint32_t crc = crc32(crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), text.size());
  EXPECT_EQ(Frame::getBigEndian(frame.data() + 8), crc ^ kMask);
}

TEST(Frame, ReplyRoundTripsAndCarriesTextLength) {
  const std::string text = "{\"action\":\"user.login\",\"status\":0,\"message\":\"成功\"}";
  auto frame = replyFrame(text);
  EXPECT_EQ(Frame::getBigEndian(frame.data()), frame.size() - 4);
  EXPECT_EQ(Frame::getBigEndian(frame.data() + 4), text.size());
  std::string decoded;
  EXPECT_EQ(decodeReply(frame, &decoded), static_cast<int>(text.size()));
  EXPECT_EQ(decoded, text);
}

TEST(Frame, ReplyHeaderRejectsImpossibleLengths) {
  struct Case {
    uint32_t length;
    uint32_t textLength;
    Frame::Error expected;
  };
  const Case cases[] = {
      {0, 10, Frame::Error::TooShort},
      {11, 10, Frame::Error::TooShort},
      {12, 0, Frame::Error::None},
      {0xFFFFFFFFu, 10, Frame::Error::TooLong},
      {Frame::kDefaultMaxBytes + 4, 10, Frame::Error::None},
      {Frame::kDefaultMaxBytes + 5, 10, Frame::Error::TooLong},
      {100, Frame::kDefaultMaxBytes + 1, Frame::Error::TooLong},
  };
  for (const auto& c : cases) {
    uint8_t header[8];
    Frame::putBigEndian(header, c.length);
    Frame::putBigEndian(header + 4, c.textLength);
    Frame::ReplyHeader parsed;
    EXPECT_EQ(Frame::parseReplyHeader(header, Frame::kDefaultMaxBytes, &parsed), c.expected) << c.length;
  }
}

TEST(Frame, DamagedReplyBlocksFailToDecode) {
  const std::string text = "{\"action\":\"hero.upgrade_star\",\"status\":0,\"result\":{\"golds\":100}}";
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  };
  const Case cases[] = {
      {"one payload bit flipped", [](std::vector<uint8_t>& f) { f[f.size() / 2 + 8] ^= 0x10; }},
      {"wrong key", [](std::vector<uint8_t>& f) { f[9] ^= 0xFF; }},
      {"body cut short", [](std::vector<uint8_t>& f) { f.resize(f.size() - 6); }},
      {"text length smaller than the text",
       [](std::vector<uint8_t>& f) {
         Frame::putBigEndian(f.data() + 4, Frame::getBigEndian(f.data() + 4) - 1);
       }},
  };
  for (const auto& c : cases) {
    auto frame = replyFrame(text);
    c.damage(frame);
    std::string decoded = "untouched";
    EXPECT_EQ(decodeReply(frame, &decoded), -1) << c.what;
    EXPECT_TRUE(decoded.empty()) << c.what;
  }
}

TEST(Frame, ReplyTextLengthLargerThanTheTextStillDecodes) {
  const std::string text = "{\"action\":\"a\"}";
  auto frame = replyFrame(text);
  Frame::putBigEndian(frame.data() + 4, static_cast<uint32_t>(text.size() + 100));
  std::string decoded;
  EXPECT_EQ(decodeReply(frame, &decoded), static_cast<int>(text.size()));
  EXPECT_EQ(decoded, text);
}

TEST(Frame, ReplyCheckWordIsNotVerifiedByTheClient) {
  const std::string text = "{\"action\":\"a\"}";
  auto frame = replyFrame(text);
  frame[13] ^= 0xFF;
  std::string decoded;
  EXPECT_EQ(decodeReply(frame, &decoded), static_cast<int>(text.size()));
}

TEST(Frame, RequestBodyDecodesAndVerifiesTheCheckWord) {
  const std::string text = "{\n   \"action\" : \"user.login\",\n   \"password\" : \"秘密\"\n}\n";
  auto frame = requestFrame(text);
  std::string decoded;
  EXPECT_EQ(
      Frame::decodeRequestBody(frame.data() + 4, frame.size() - 4, kMask, Frame::kDefaultMaxBytes, &decoded),
      Frame::Error::None);
  EXPECT_EQ(decoded, text);

  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
    uint32_t mask;
    Frame::Error expected;
  };
  const Case cases[] = {
      {"wrong mask", [](std::vector<uint8_t>&) {}, kMask ^ 1u, Frame::Error::BadCheckWord},
      {"check word changed", [](std::vector<uint8_t>& f) { f[11] ^= 1; }, kMask, Frame::Error::BadCheckWord},
      {"payload bit flipped", [](std::vector<uint8_t>& f) { f[f.size() - 3] ^= 4; }, kMask,
       Frame::Error::BadPayload},
      {"payload cut short", [](std::vector<uint8_t>& f) { f.resize(f.size() - 3); }, kMask,
       Frame::Error::BadPayload},
      {"trailing bytes", [](std::vector<uint8_t>& f) { f.push_back(0); }, kMask, Frame::Error::BadPayload},
      {"no payload", [](std::vector<uint8_t>& f) { f.resize(12); }, kMask, Frame::Error::BadPayload},
      {"no check word", [](std::vector<uint8_t>& f) { f.resize(10); }, kMask, Frame::Error::TooShort},
  };
  for (const auto& c : cases) {
    auto damaged = frame;
    c.damage(damaged);
    std::string out = "untouched";
    EXPECT_EQ(Frame::decodeRequestBody(damaged.data() + 4, damaged.size() - 4, c.mask,
                                       Frame::kDefaultMaxBytes, &out),
              c.expected)
        << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

TEST(Frame, RequestTextBeyondTheBoundIsRejectedWithoutInflatingIt) {
  // 64 KiB of zeros compress to a few dozen bytes: a small frame, a large text.
  const std::string text(64 * 1024, '\0');
  auto frame = requestFrame(text);
  std::string out;
  EXPECT_EQ(Frame::decodeRequestBody(frame.data() + 4, frame.size() - 4, kMask, 1024, &out),
            Frame::Error::TooLong);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(Frame::decodeRequestBody(frame.data() + 4, frame.size() - 4, kMask, 64 * 1024, &out),
            Frame::Error::None);
  EXPECT_EQ(out.size(), text.size());
}

TEST(Frame, RequestLengthWordMustHoldKeyAndCheckWordWithinTheBound) {
  EXPECT_EQ(Frame::checkRequestLength(7, 100), Frame::Error::TooShort);
  EXPECT_EQ(Frame::checkRequestLength(8, 100), Frame::Error::None);
  EXPECT_EQ(Frame::checkRequestLength(101, 100), Frame::Error::TooLong);
  EXPECT_EQ(Frame::checkRequestLength(0xFFFFFFFFu, Frame::kDefaultMaxBytes), Frame::Error::TooLong);
}

// Each thread keeps its own zlib streams, reset between frames: threads
// framing and decoding at once, with damaged blocks that leave a stream
// mid-inflate, must each get exactly what fresh compress() and uncompress()
// calls give.
TEST(Frame, ThreadsFramingAtOnceEachGetWhatFreshStreamsGive) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 150;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < kRounds; ++round) {
        // Sizes that differ per thread and per round, some past zlib's window.
        std::string text =
            "{\"thread\":" + std::to_string(t) + ",\"round\":" + std::to_string(round) + ",\"pad\":\"";
        for (int i = 0; i < (round * 37 + t * 1013) % 40000; ++i)
          text.push_back(static_cast<char>('a' + (i * 7 + t) % 26));
        text += "\"}";

        std::vector<uint8_t> request;
        if (!Frame::buildRequest(text, kKey, kMask, &request)) {
          ++wrong;
          continue;
        }
        std::vector<uint8_t> payload(request.begin() + Frame::kRequestHeaderSize, request.end());
        Frame::scramble(payload.data(), payload.size(), request.data() + 4);
        if (payload != zlibOf(text)) ++wrong;

        std::vector<uint8_t> reply;
        if (!Frame::buildReply(text, 0x0BADF00Du + static_cast<uint32_t>(t), kMask, &reply)) {
          ++wrong;
          continue;
        }
        if (round % 5 == 0) {
          // A block cut in the middle stops the thread's inflate half way.
          std::vector<uint8_t> cut(reply.begin(), reply.begin() + static_cast<long>(reply.size() / 2 + 8));
          std::string junk;
          if (decodeReply(cut, &junk) != -1) ++wrong;
        }
        std::string decoded;
        if (decodeReply(reply, &decoded) != static_cast<int>(text.size()) || decoded != text) ++wrong;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(Frame, CompressCapacityFollowsTheClientBound) {
  EXPECT_EQ(Frame::compressCapacity(0), 12u);
  // 1.001 is not exact in binary: 1000 * 1.001 + 12 lies just below 1013.
  EXPECT_EQ(Frame::compressCapacity(1000), 1012u);
  EXPECT_EQ(Frame::compressCapacity(100000), 100111u);
  EXPECT_EQ(Frame::compressCapacity(999), 1011u);
}

TEST(Frame, RedactsPasswordTokenAndSessionValuesOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"{\n   \"password\" : \"hunter2\",\n   \"username\" : \"bob\"\n}",
       "{\n   \"password\" : \"***\",\n   \"username\" : \"bob\"\n}"},
      {"{\"token\":\"a\\\"b\",\"sessionid\":\"s1\"}", "{\"token\":\"***\",\"sessionid\":\"***\"}"},
      {"{\"note\":\"password\",\"n\":1}", "{\"note\":\"password\",\"n\":1}"},
      {"{\"password\":5}", "{\"password\":5}"},
      {"{\"password\":\"unterminated", "{\"password\":\"***\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Frame::redactSecrets(c.in), c.out) << c.in;
}
