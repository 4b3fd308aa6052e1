/*
 * Issues sign-in tokens and checks them again without storing anything. Both directions rebuild
 * the same signed text from the caller's fields and the issue time, then run it through the keyed
 * hash. The token carries only the time and the signature, so the verifier must be given the same
 * user id, channel and product code.
 */
#include "Net/NetSocket/ChannelToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <cstdlib>

namespace ChannelToken {

namespace {

// Fields are length-prefixed so that no two field lists sign the same bytes.
std::string signedText(const std::string& userId, const std::string& channel, const std::string& productCode,
                       int64_t issuedAt) {
  // User "ab", channel "c", an empty product code and time 5 give 2:ab;1:c;0:;5. Changing this
  // layout invalidates tokens already issued.
  std::string out;
  for (const std::string* f : {&userId, &channel, &productCode}) {
    out += std::to_string(f->size());
    out += ':';
    out += *f;
    out += ';';
  }
  out += std::to_string(issuedAt);
  return out;
}

std::string signature(const std::string& key, const std::string& text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[mac[i] >> 4];
    out += hex[mac[i] & 15];
  }
  return out;
}

}  // namespace

std::string issue(const std::string& key, const std::string& userId, const std::string& channel,
                  const std::string& productCode, int64_t issuedAt) {
  return "v1." + std::to_string(issuedAt) + "." +
         signature(key, signedText(userId, channel, productCode, issuedAt));
}

const char* checkName(Check check) {
  switch (check) {
    case Check::Valid:
      return "valid";
    case Check::Malformed:
      return "malformed";
    case Check::BadSignature:
      return "bad signature";
    case Check::Expired:
      return "expired";
  }
  return "unknown";
}

Check verify(const std::string& key, const std::string& token, const std::string& userId,
             const std::string& channel, const std::string& productCode, int64_t now, int64_t maxAgeSeconds) {
  if (token.compare(0, 3, "v1.") != 0) return Check::Malformed;
  size_t dot = token.find('.', 3);
  if (dot == std::string::npos || dot == 3 || dot - 3 > 19) return Check::Malformed;
  int64_t issuedAt = 0;
  for (size_t i = 3; i < dot; ++i) {
    if (token[i] < '0' || token[i] > '9') return Check::Malformed;
    issuedAt = issuedAt * 10 + (token[i] - '0');
  }
  const std::string given = token.substr(dot + 1);
  const std::string expected = signature(key, signedText(userId, channel, productCode, issuedAt));
  // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both; its
  // running time does not depend on where they differ.
  if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0) {
    return Check::BadSignature;
  }
  // Tested after the signature, so Expired implies a matching one. With a maximum of 100, an age
  // of 100 passes and 101 fails; an issue time 60 seconds ahead passes, 61 fails.
  if (maxAgeSeconds > 0 && (now - issuedAt > maxAgeSeconds || issuedAt - now > 60)) return Check::Expired;
  return Check::Valid;
}

}  // namespace ChannelToken
