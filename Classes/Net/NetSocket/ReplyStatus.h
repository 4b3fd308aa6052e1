// The status codes of a reply envelope ("status"): the one table that the
// client's reply dispatcher and the reference servers read, so both sides
// stay in step. Constants only; any thread.
#pragma once

namespace ReplyStatus {

enum Code : int {
  kOk = 0,
  kRefused = 1,         // generic failure: the request was refused
  kBadName = 3,         // user name taken, malformed or of a wrong length
  kBadCredentials = 4,  // wrong user name, password or channel token
  kBadSession = 5,      // session missing or dead: back to the login scene
  kLocked = 6,          // account locked
  kBadNickname = 7,     // nickname illegal or of a wrong length
  kGuideDone = 8,       // the new-player guide was completed already
  kNicknameTaken = 10,  // nickname used by another player
};

}  // namespace ReplyStatus
