/*
 * Collects a request's members in one JSON object, then turns it into text for the transport.
 * Parameters go in first and sendRequest adds the envelope last. Callbacks are not kept here: they
 * go to the registered handler found by getName, so they do not depend on the request object
 * staying alive.
 */
#include "Net/NetSocket/NetBase.h"

#include <json/writer.h>

#include <memory>
#include <sstream>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/NetSocket/SessionManager.h"

NetBase::NetBase() : request_(Json::objectValue) {}

void NetBase::addParam(const std::string& key, int value) { request_[key] = value; }
void NetBase::addParam(const std::string& key, const std::string& value) { request_[key] = value; }
void NetBase::addParam(const std::string& key, const Json::Value& value) { request_[key] = value; }

void NetBase::addCallFunc(NetCallFunc callback, std::weak_ptr<const void> guard) {
  if (NetHandler* h = NetHandlerManager::getInstance()->getHandler(getName())) {
    h->setCallFunc(std::move(callback), std::move(guard));
  }
}

void NetBase::addFailedCallFunc(NetFailedCallFunc callback, std::weak_ptr<const void> guard) {
  if (NetHandler* h = NetHandlerManager::getInstance()->getHandler(getName())) {
    h->setFailedCallFunc(std::move(callback), std::move(guard));
  }
}

void NetBase::addCallFuncWithParam(NetCallFuncWithParam callback, std::weak_ptr<const void> guard) {
  if (NetHandler* h = NetHandlerManager::getInstance()->getHandler(getName())) {
    h->setCallFuncWithParam(std::move(callback), std::move(guard));
  }
}

std::string NetBase::toStyledText(const Json::Value& value) {
  // The writer and its stream are set up once per thread: building the
  // writer's settings costs about as much as writing a small request.
  struct Writer {
    std::unique_ptr<Json::StreamWriter> writer;
    std::ostringstream out;
    Writer() {
      Json::StreamWriterBuilder builder;
      builder["indentation"] = "   ";
      builder["emitUTF8"] = true;
      writer.reset(builder.newStreamWriter());
    }
  };
  thread_local Writer t;
  // str empties the text of the previous call and clear resets the stream's state flags; without
  // the first, a result would begin with the earlier requests.
  t.out.str(std::string());
  t.out.clear();
  t.writer->write(value, &t.out);
  t.out << '\n';
  return t.out.str();
}

void NetBase::sendRequest() {
  const std::string action = getName();
  // The envelope overwrites whatever addParam set under these four names: an "id" of 7 goes out as
  // 0.
  request_["id"] = 0;
  request_["sessionid"] = SessionManager::getInstance()->getSessionID();
  request_["action"] = action;
  request_["version"] = GlobalFunc::getGameVersion();
  // A missing handler is only logged; the request still goes out.
  if (NetHandlerManager::getInstance()->getHandler(action) == nullptr) {
    Log::autoLog("handler %s not register!", action.c_str());
  }
  // Comes after the envelope is filled in, so the saved request holds the session id and action
  // too.
  NetMask::getInstance()->saveSendBuffer(request_);
  NetMask::getInstance()->addMask();
  NetManager::getInstance()->send(toStyledText(request_).c_str());
}
