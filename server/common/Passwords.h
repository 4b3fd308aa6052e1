// Password storage of the reference servers (game server and account
// service): salted PBKDF2-HMAC-SHA256. Only the salt, the round count and
// the derived key are ever stored. Any thread.
#pragma once

#include <string>

namespace vserver {

struct PasswordHash {
  std::string salt;  // 16 random bytes
  std::string key;   // 32 bytes
  int iterations = 0;
};

// False when the system cannot supply random bytes.
bool hashPassword(const std::string& password, int iterations, PasswordHash* out);
// Constant-time comparison of the derived keys.
bool verifyPassword(const std::string& password, const PasswordHash& stored);

// `n` random bytes from the system's generator, as lower-case hex (2n digits).
std::string randomHex(size_t n);

}  // namespace vserver
