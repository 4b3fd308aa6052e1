// The login screen shown by the login scene.
// FIXME: placeholder until the login screen (server choice, sign-in, update,
// game login) is built; it shows nothing yet. It is to implement
// UILoginDelegate: showLoadingUI adds UIUpdate (Update/UIUpdate.h) with
// itself as the delegate, and doSocketLogin logs in once the update is done.
// The channel sign-in: it is to implement KQLoginDelegate and own the
// VeltoZRUserListener it installs with GameProxy::SetUserListener
// (Platform/VeltoZRUserListener.h); its exit keys come from
// VeltoExitCallBack::registerExitKeys; the server list from
// NetHttpManager::doGetServerList into JsonHelper::parseServerList.
#pragma once

#include "engine/core/Node.h"

class UILoginMain : public engine::Node {
 public:
  static UILoginMain* create();
};
