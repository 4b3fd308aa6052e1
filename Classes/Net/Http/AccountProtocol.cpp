/*
 * Joins the account fields into one string, hashes it with OpenSSL's one-shot digest and returns
 * the bytes as hex text.
 */
#include "Net/Http/AccountProtocol.h"

#include "App/Hex.h"

#include <openssl/evp.h>

namespace AccountProtocol {

std::string sign(const std::string& username, const std::string& password) {
  const std::string reversed(username.rbegin(), username.rend());
  // User "abc" with password "pw" hashes "abc:pw:cba".
  const std::string text = username + ":" + password + ":" + reversed;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return std::string();
  return Hex::encode(digest, length);
}

}  // namespace AccountProtocol
