/*
 * Hashing and checking both go through derive, so a check repeats the stored salt and round count
 * and then compares the resulting keys.
 */
#include "common/Passwords.h"

#include "App/Hex.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vserver {

namespace {
constexpr size_t kSaltBytes = 16;
constexpr size_t kKeyBytes = 32;

bool derive(const std::string& password, const std::string& salt, int iterations, std::string* key) {
  // Sized before the call, because OpenSSL writes kKeyBytes straight into the string's buffer.
  key->assign(kKeyBytes, '\0');
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                           iterations, EVP_sha256(), static_cast<int>(kKeyBytes),
                           reinterpret_cast<unsigned char*>(key->data())) == 1;
}
}  // namespace

bool hashPassword(const std::string& password, int iterations, PasswordHash* out) {
  if (iterations < 1) return false;
  out->salt.assign(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out->salt.data()), static_cast<int>(kSaltBytes)) != 1) {
    return false;
  }
  // The salt and round count are already in `out` if derive then fails, so its content counts only
  // after true.
  out->iterations = iterations;
  return derive(password, out->salt, iterations, &out->key);
}

bool verifyPassword(const std::string& password, const PasswordHash& stored) {
  // The key length is settled first, since the comparison below reads exactly kKeyBytes from both
  // sides.
  if (stored.iterations < 1 || stored.key.size() != kKeyBytes) return false;
  std::string key;
  if (!derive(password, stored.salt, stored.iterations, &key)) return false;
  return CRYPTO_memcmp(key.data(), stored.key.data(), kKeyBytes) == 0;
}

std::string randomHex(size_t n) { return Hex::random(n); }

}  // namespace vserver
