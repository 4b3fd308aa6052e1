// Base of the request classes: builds one request object ("id", "sessionid",
// "action", "version" and the action's members), installs the waiting
// screen's callbacks on the action's handler and queues the styled JSON
// text on the transport. Short-lived; main thread only.
#pragma once

#include <json/value.h>

#include <memory>
#include <string>

#include "Net/NetSocket/NetHandler.h"

class NetBase {
 public:
  NetBase();
  virtual ~NetBase() = default;
  virtual std::string getName() const { return std::string(); }

  void addParam(const std::string& key, int value);
  void addParam(const std::string& key, const std::string& value);
  // Sets any JSON member (arrays, null).
  void addParam(const std::string& key, const Json::Value& value);

  // Install on the handler of getName(), replacing what it held; nothing
  // happens when no handler is registered. Pass a screen's
  // NetCallbackOwner::guard() so a closed screen is never called back.
  void addCallFunc(NetCallFunc callback, std::weak_ptr<const void> guard = {});
  void addFailedCallFunc(NetFailedCallFunc callback, std::weak_ptr<const void> guard = {});
  void addCallFuncWithParam(NetCallFuncWithParam callback, std::weak_ptr<const void> guard = {});

  // Completes the envelope, keeps a copy for a retry, shows the loading
  // overlay and queues the text.
  void sendRequest();

  const Json::Value& getRequest() const { return request_; }

  // Styled (indented, multi-line) JSON text of a request object.
  static std::string toStyledText(const Json::Value& value);

 protected:
  Json::Value request_;
};
