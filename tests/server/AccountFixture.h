// A reference account service for tests, in this process: its own data
// directory, an ephemeral loopback port, a random channel key, few password
// rounds (the rounds are a setting; the default is exercised separately)
// and two listed game servers.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "App/Hex.h"
#include "account/AccountService.h"
#include "support/TestEnv.h"

inline vserver::AccountConfig testAccountConfig() {
  vserver::AccountConfig config;
  config.port = 0;
  config.dataDir = testenv::makeTempSubdir("account");
  config.channelKey = "test-key-" + Hex::random(16);
  config.passwordIterations = 1000;
  config.threads = 2;
  vserver::GameServerEntry first;
  first.address = "127.0.0.1";
  first.port = 43257;
  first.name = "1服";
  vserver::GameServerEntry second = first;
  second.port = 43258;
  second.name = "2服";
  second.status = "新服";
  second.maxOnline = 800;
  config.servers = {first, second};
  return config;
}

// A started service and a plain HTTP client for it.
struct AccountFixture {
  explicit AccountFixture(vserver::AccountConfig c = testAccountConfig())
      : config(c), service(std::make_unique<vserver::AccountService>(std::move(c))) {
    started = service->start();
    client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    client->set_read_timeout(10, 0);
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(service->port()); }

  vserver::AccountConfig config;
  std::unique_ptr<vserver::AccountService> service;
  std::unique_ptr<httplib::Client> client;
  bool started = false;
};
